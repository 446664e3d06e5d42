#pragma once

// What the project view asks of a chart page (the Gantt chart and the
// network diagram implement it beside LayoutViewWindow): its kind, the
// rebuild of its rows from the project, the count of activities it shows,
// scrolling, the remembered scene and the timescaled graphs.

#include "tvx/app/view/menu_state.hpp"

#include <cstddef>
#include <cstdint>

namespace tvx {
class Activity;
}

namespace tvx::app {

class LayoutViewOperations {
public:
  LayoutViewOperations();
  virtual ~LayoutViewOperations() = default;
  LayoutViewOperations(const LayoutViewOperations&) = delete;
  LayoutViewOperations& operator=(const LayoutViewOperations&) = delete;

  // Unique for the process: a page made at the address of a destroyed one
  // still differs (deferred calls carry it).
  std::uint64_t pageSerial() const { return serial_; }

  virtual ChartKind chartKind() const = 0;
  // Cancels an in-cell edit, collects, filters and orders the layout's
  // activities again and keeps their count.
  virtual void refreshState() = 0;
  // The count kept by the last refreshState.
  virtual std::size_t shownActivityCount() const = 0;
  // Brings the activity into view; null is logged and ignored.
  virtual void scrollToActivity(const Activity* activity, int mode) = 0;
  // Forgets the remembered scene, so that the next paint draws afresh.
  virtual void invalidateCachedFrame() = 0;
  // The timescaled graphs under a Gantt chart.
  virtual bool graphsShown() const { return false; }
  virtual void setGraphsShown(bool /*shown*/) {}

private:
  std::uint64_t serial_;
};

} // namespace tvx::app
