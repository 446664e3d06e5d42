#pragma once

// The panes of a Gantt chart window in logical pixels: the header band and
// timescale along the top, the columns on the left, the diagram, the
// optional graph pane under it and the two scroll bars. The window enters
// its wishes (client size, scroll-bar sizes, dragged splitters, the columns'
// total width) and reads the solved lengths. Beside the rules every chart
// has (chart_pane_layout.hpp):
//
//   diagramBottom = clientHeight - graphPaneHeight - hScrollBarHeight  strong
//   timescaleHeight >= 40, graphPaneHeight >= 80 when the graphs show and 0
//   otherwise, 40 <= columnsWidth (required) <= total column width (strong).
//
// Each length keeps its value by a stay (strong for the client size, weak
// for the rest), so a wish that breaks a strong rule loses once its edit
// ends: the columns pane never stays wider than its columns, hidden graphs
// keep a height of 0.

#include "tvx/app/chart/chart_pane_layout.hpp"

#include <memory>

namespace tvx::app {

struct GanttPaneLengths : ChartPaneLengths {
  double graphPaneHeight = 0.0;
  double columnsWidth = 10.0;
};

class GanttPaneLayout : public ChartPaneLayout {
public:
  // The header band's height and the columns' total width to open with;
  // the columns pane opens as wide as its columns.
  GanttPaneLayout(double timescaleHeight, double columnsTotalWidth, bool graphsShown, double graphPaneHeight);
  ~GanttPaneLayout() override;
  GanttPaneLayout(GanttPaneLayout&&) noexcept;
  GanttPaneLayout& operator=(GanttPaneLayout&&) noexcept;

  void suggestColumnsWidth(double width);
  void suggestGraphPaneHeight(double height);
  // Replaces the graph pane's rule, then suggests the height.
  void setGraphsShown(bool shown, double graphPaneHeight);
  // Replaces the columns pane's cap by the columns' total width.
  void setColumnsCap(double totalWidth);

  bool graphsShown() const { return graphsShown_; }
  double columnsCap() const { return columnsCap_; }
  const GanttPaneLengths& lengths() const { return lengths_; }
  const ChartPaneLengths& chartLengths() const override { return lengths_; }

private:
  struct Rules;
  void readLengths() override;

  std::unique_ptr<Rules> rules_;
  GanttPaneLengths lengths_;
  bool graphsShown_ = false;
  double columnsCap_ = 0.0;
};

} // namespace tvx::app
