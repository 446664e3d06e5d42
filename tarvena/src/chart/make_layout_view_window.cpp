/*
 * Picks the chart window by the layout's dynamic type: a GanttLayout gets a Gantt window with
 * fixed starting sizes, and a NetworkLayout gets a network window whose parameters are built from
 * the layout alone. Any other type yields null, so a caller has to check the result before using
 * it.
 */
#include "tvx/app/chart/make_layout_view_window.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/network_window.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"

namespace tvx::app {

LayoutViewWindow* make_layout_view_window(wxWindow* notebook, CommandContext* context, tvx::Layout& layout) {
  if (auto* gantt = dynamic_cast<GanttLayout*>(&layout)) {
    // The starting view: day width, timescale height, columns width, the
    // graph pane hidden and its height.
    GanttWindowParameters parameters;
    // The window is given the layout's address, so the layout has to outlive it.
    parameters.layout = gantt;
    parameters.unitWidth = 7.0;
    parameters.timescaleHeight = 40.0;
    parameters.columnsWidth = 100.0;
    parameters.graphsShown = false;
    parameters.graphPaneHeight = 300.0;
    return new GanttWindow(notebook, context, std::move(parameters));
  }
  if (auto* network = dynamic_cast<NetworkLayout*>(&layout)) {
    return new NetworkWindow(notebook, context, NetworkWindowParameters(network));
  }
  return nullptr;
}

} // namespace tvx::app
