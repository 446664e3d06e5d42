#pragma once

// Turns a chart context menu's rows into a toolkit pop-up menu through the
// one menu builder, then fills the submenus the view fills through the
// view's own routines.

#include <functional>
#include <memory>

class wxMenu;

namespace tvx::app {

struct ChartMenu;

struct ChartMenuFillers {
  std::function<void(wxMenu&)> copyCellsTo;
  std::function<void(wxMenu&)> collapseTo;
};

std::unique_ptr<wxMenu> build_chart_menu(const ChartMenu& content, const ChartMenuFillers& fillers = {});

} // namespace tvx::app
