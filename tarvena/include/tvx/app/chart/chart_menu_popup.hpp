#pragma once

// Turns a chart context menu's rows into a toolkit pop-up menu: the rows
// through the menu table, the submenus the view fills through the view's
// own routines, then the disabled entries.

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
