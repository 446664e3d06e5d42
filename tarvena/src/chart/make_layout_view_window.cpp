#include "tvx/app/chart/make_layout_view_window.hpp"

#include "tvx/app/chart/placeholder_chart_window.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"

namespace tvx::app {

LayoutViewWindow* make_layout_view_window(wxWindow* notebook, ProjectView* view, ProjectFrame* frame,
                                          tvx::Layout& layout) {
  if (dynamic_cast<GanttLayout*>(&layout) != nullptr) {
    return new PlaceholderChartWindow(notebook, view, frame, layout, ChartKind::Gantt);
  }
  if (dynamic_cast<NetworkLayout*>(&layout) != nullptr) {
    return new PlaceholderChartWindow(notebook, view, frame, layout, ChartKind::Network);
  }
  return nullptr;
}

} // namespace tvx::app
