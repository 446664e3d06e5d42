#pragma once

// The panes of a Gantt chart window in logical pixels: the header band and
// timescale along the top, the columns on the left, the diagram, the
// optional graph pane under it and the two scroll bars. The window enters
// its wishes (client size, scroll-bar sizes, dragged splitters, the columns'
// total width) and reads the solved lengths. The rules:
//
//   diagramRight  = clientWidth - vScrollBarWidth                  required
//   diagramBottom = clientHeight - graphPaneHeight - hScrollBarHeight
//   statsRight    = clientWidth - vScrollBarWidth - 5              required
//   statsBottom   = clientHeight - hScrollBarHeight - 5            required
//   timescaleHeight >= 40, graphPaneHeight >= 80 when the graphs show and 0
//   otherwise, 40 <= columnsWidth (required) <= total column width (strong).
//
// The rules are solved by the linear constraint solver: the client size is
// a required edit, every other wish a strong one that ends with the edit,
// and each length then keeps its value by a stay (strong for the client
// size, weak for the rest). So a wish that breaks a strong rule loses once
// its edit ends: the columns pane never stays wider than its columns,
// hidden graphs keep a height of 0. Required rules that cannot hold leave
// every length as it was (logged).

#include <memory>

namespace tvx::app {

struct GanttPaneLengths {
  double clientWidth = 0.0;
  double clientHeight = 0.0;
  double hScrollBarHeight = 0.0;
  double vScrollBarWidth = 0.0;
  double diagramRight = 0.0;
  double diagramBottom = 0.0;
  double graphPaneHeight = 0.0;
  double timescaleHeight = 0.0;
  double columnsWidth = 10.0;
  double statsRight = 0.0;
  double statsBottom = 0.0;
};

class GanttPaneLayout {
public:
  // The header band's height and the columns' total width to open with;
  // the columns pane opens as wide as its columns.
  GanttPaneLayout(double timescaleHeight, double columnsTotalWidth, bool graphsShown, double graphPaneHeight);
  ~GanttPaneLayout();
  GanttPaneLayout(const GanttPaneLayout&) = delete;
  GanttPaneLayout& operator=(const GanttPaneLayout&) = delete;
  GanttPaneLayout(GanttPaneLayout&&) noexcept;
  GanttPaneLayout& operator=(GanttPaneLayout&&) noexcept;

  void suggestClientSize(double width, double height);
  void suggestHScrollBarHeight(double height);
  void suggestVScrollBarWidth(double width);
  void suggestTimescaleHeight(double height);
  void suggestColumnsWidth(double width);
  void suggestGraphPaneHeight(double height);
  // Replaces the graph pane's rule, then suggests the height.
  void setGraphsShown(bool shown, double graphPaneHeight);
  // Replaces the columns pane's cap by the columns' total width.
  void setColumnsCap(double totalWidth);

  bool graphsShown() const { return graphsShown_; }
  double columnsCap() const { return columnsCap_; }
  const GanttPaneLengths& lengths() const { return lengths_; }

private:
  struct Rules;
  // Runs one change of the system; a failure keeps the last lengths.
  template <typename Change> void change(Change&& apply);
  void readLengths();

  std::unique_ptr<Rules> rules_;
  GanttPaneLengths lengths_;
  bool graphsShown_ = false;
  double columnsCap_ = 0.0;
};

} // namespace tvx::app
