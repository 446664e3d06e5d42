#pragma once

// What the format layout dialog needs of the project view that owns it: the
// layout of the active chart window, the Gantt window's group levels and
// column-area width, the update deferral, the document's modified flag and
// update hints, and the activity-code pane. The project view implements it;
// tests record it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tvx {
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

class OptionsWindowHost {
public:
  virtual ~OptionsWindowHost() = default;

  // The open project the pages are built for; may be null.
  virtual tvx::Project* formatProject() = 0;
  // The layout of the active chart window; null (and logged by the view)
  // when there is none.
  virtual tvx::Layout* activeLayout() = 0;
  // The number of group levels the active window shows when it is a Gantt
  // window; empty for any other window.
  virtual std::optional<std::size_t> activeGanttGroupLevels() = 0;
  // Sets the active Gantt window's column-area width (pixels).
  virtual void setActiveGanttColumnAreaWidth(double width) = 0;

  // Collect the update hints of what follows, then apply them once.
  virtual void deferUpdates() = 0;
  virtual void flushPendingUpdate() = 0;
  // Sets the document's modified flag.
  virtual void markDocumentModified() = 0;
  // Passes the hints to every view of the document (no sending view).
  virtual void updateAllViews(std::uint32_t flags, std::string_view description) = 0;
  // Refreshes the activity-code pane.
  virtual void syncActivityCodes(bool dropPending) = 0;
};

} // namespace tvx::ui::wx
