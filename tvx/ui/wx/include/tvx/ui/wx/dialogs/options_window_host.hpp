#pragma once

// What the format layout dialog needs of the project view that owns it,
// beyond the project host (project, active layout, deferred updates, the
// change and the activity-code pane): the Gantt window's group levels and
// column-area width. The project view's command context implements it;
// tests record it.

#include "tvx/ui/wx/project_host.hpp"

#include <cstddef>
#include <optional>

namespace tvx::ui::wx {

class OptionsWindowHost : public virtual ProjectHost {
public:
  // The number of group levels the active window shows when it is a Gantt
  // window; empty for any other window.
  virtual std::optional<std::size_t> activeGanttGroupLevels() = 0;
  // Sets the active Gantt window's column-area width (pixels).
  virtual void setActiveGanttColumnAreaWidth(double width) = 0;
};

} // namespace tvx::ui::wx
