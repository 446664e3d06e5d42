#include "tvx/app/chart/gantt_pane_layout.hpp"

#include <algorithm>

namespace tvx::app {
namespace {

constexpr double least_timescale_height = 40.0;
constexpr double least_graph_pane_height = 80.0;
constexpr double least_columns_width = 40.0;
constexpr double stats_inset = 5.0;

} // namespace

GanttPaneLayout::GanttPaneLayout(double timescaleHeight, double columnsTotalWidth, bool graphsShown,
                                 double graphPaneHeight)
    : graphsShown_(graphsShown), columnsCap_(columnsTotalWidth) {
  lengths_.timescaleHeight = timescaleHeight;
  lengths_.graphPaneHeight = graphPaneHeight;
  lengths_.columnsWidth = columnsTotalWidth;
  solve();
}

void GanttPaneLayout::suggestClientSize(double width, double height) {
  lengths_.clientWidth = width;
  lengths_.clientHeight = height;
  solve();
}

void GanttPaneLayout::suggestHScrollBarHeight(double height) {
  lengths_.hScrollBarHeight = height;
  solve();
}

void GanttPaneLayout::suggestVScrollBarWidth(double width) {
  lengths_.vScrollBarWidth = width;
  solve();
}

void GanttPaneLayout::suggestTimescaleHeight(double height) {
  lengths_.timescaleHeight = height;
  solve();
}

void GanttPaneLayout::suggestColumnsWidth(double width) {
  lengths_.columnsWidth = width;
  solve();
}

void GanttPaneLayout::suggestGraphPaneHeight(double height) {
  lengths_.graphPaneHeight = height;
  solve();
}

void GanttPaneLayout::setGraphsShown(bool shown, double graphPaneHeight) {
  graphsShown_ = shown;
  suggestGraphPaneHeight(graphPaneHeight);
}

void GanttPaneLayout::setColumnsCap(double totalWidth) {
  columnsCap_ = totalWidth;
  solve();
}

void GanttPaneLayout::solve() {
  GanttPaneLengths& l = lengths_;
  l.timescaleHeight = std::max(least_timescale_height, l.timescaleHeight);
  l.graphPaneHeight = graphsShown_ ? std::max(least_graph_pane_height, l.graphPaneHeight) : 0.0;
  // The required minimum beats the cap.
  l.columnsWidth = std::max(least_columns_width, std::min(l.columnsWidth, columnsCap_));
  l.diagramRight = l.clientWidth - l.vScrollBarWidth;
  l.diagramBottom = l.clientHeight - l.graphPaneHeight - l.hScrollBarHeight;
  l.statsRight = l.clientWidth - l.vScrollBarWidth - stats_inset;
  l.statsBottom = l.clientHeight - l.hScrollBarHeight - stats_inset;
}

} // namespace tvx::app
