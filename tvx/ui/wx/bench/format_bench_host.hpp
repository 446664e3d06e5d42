#pragma once

// The view's side of the format layout dialog in the window benchmarks: the
// project and the layout shown, and nothing done with the edits.

#include "tvx/ui/wx/dialogs/options_window_host.hpp"

namespace tvx::ui::wx::bench {

struct FormatBenchHost final : OptionsWindowHost {
  tvx::Project* project() override { return project_; }
  tvx::Layout* activeLayout() override { return layout; }
  std::optional<std::size_t> activeGanttGroupLevels() override { return 0; }
  void setActiveGanttColumnAreaWidth(double) override {}
  void deferUpdates() override {}
  void flushPendingUpdate() override {}
  void documentChanged(tvx::ui::wx::ViewUpdateFlags, std::string_view) override {}
  void syncActivityCodes(bool) override {}

  tvx::Project* project_ = nullptr;
  tvx::Layout* layout = nullptr;
};

} // namespace tvx::ui::wx::bench
