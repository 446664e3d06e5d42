#include "tvx/app/chart/gantt_pane_layout.hpp"

#include <gtest/gtest.h>

namespace {

using tvx::app::GanttPaneLayout;

// A window of 1200 x 800 logical pixels with 16-pixel scroll bars.
GanttPaneLayout opened_panes(double columnsTotal, bool graphs = false, double graphHeight = 300.0) {
  GanttPaneLayout panes(40.0, columnsTotal, graphs, graphHeight);
  panes.suggestClientSize(1200, 800);
  panes.suggestHScrollBarHeight(16);
  panes.suggestVScrollBarWidth(16);
  return panes;
}

TEST(GanttPaneLayout, SolvesThePanesOfEachCase) {
  struct Case {
    const char* name;
    double columnsTotal;
    bool graphs;
    double graphHeight;
    double columnsWidth;
    double timescaleHeight;
    double graphPane;
    double diagramBottom;
  };
  const Case cases[] = {
      {"columns of 300", 300, false, 300, 300, 40, 0, 784},
      {"columns under 40 take the least width", 25, false, 300, 40, 40, 0, 784},
      {"graphs of 300", 300, true, 300, 300, 40, 300, 484},
      {"graphs lower than 80 are 80 high", 300, true, 30, 300, 40, 80, 704},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GanttPaneLayout panes = opened_panes(c.columnsTotal, c.graphs, c.graphHeight);
    const auto& l = panes.lengths();
    EXPECT_DOUBLE_EQ(l.columnsWidth, c.columnsWidth);
    EXPECT_DOUBLE_EQ(l.timescaleHeight, c.timescaleHeight);
    EXPECT_DOUBLE_EQ(l.graphPaneHeight, c.graphPane);
    EXPECT_DOUBLE_EQ(l.diagramBottom, c.diagramBottom);
    EXPECT_DOUBLE_EQ(l.diagramRight, 1184);
    EXPECT_DOUBLE_EQ(l.statsRight, 1179);
    EXPECT_DOUBLE_EQ(l.statsBottom, 779);
  }
}

TEST(GanttPaneLayout, HidingTheGraphsLetsTheDiagramReachTheScrollBar) {
  GanttPaneLayout panes = opened_panes(300, true, 300);
  panes.setGraphsShown(false, 300);
  EXPECT_DOUBLE_EQ(panes.lengths().graphPaneHeight, 0);
  EXPECT_DOUBLE_EQ(panes.lengths().diagramBottom, 784);
  // The hidden pane refuses a height; shown again it takes the one asked.
  panes.suggestGraphPaneHeight(200);
  EXPECT_DOUBLE_EQ(panes.lengths().graphPaneHeight, 0);
  panes.setGraphsShown(true, 250);
  EXPECT_DOUBLE_EQ(panes.lengths().graphPaneHeight, 250);
}

TEST(GanttPaneLayout, TheColumnsPaneFollowsAWiderColumnOnlyWhenItShowedThemAll) {
  GanttPaneLayout panes = opened_panes(300);
  // The window widens the pane by suggesting the new total when it showed all.
  panes.setColumnsCap(350);
  EXPECT_DOUBLE_EQ(panes.lengths().columnsWidth, 300);
  panes.suggestColumnsWidth(350);
  EXPECT_DOUBLE_EQ(panes.lengths().columnsWidth, 350);
  // Narrowed by a splitter drag, the pane stays when the columns grow.
  panes.suggestColumnsWidth(200);
  panes.setColumnsCap(400);
  EXPECT_DOUBLE_EQ(panes.lengths().columnsWidth, 200);
  // A drag beyond the columns stops at their width; a smaller total pulls it in.
  panes.suggestColumnsWidth(900);
  EXPECT_DOUBLE_EQ(panes.lengths().columnsWidth, 400);
  panes.setColumnsCap(150);
  EXPECT_DOUBLE_EQ(panes.lengths().columnsWidth, 150);
}

TEST(GanttPaneLayout, KeepsEveryLengthUntilAWishOrARuleMovesIt) {
  GanttPaneLayout panes = opened_panes(300);
  panes.suggestTimescaleHeight(64);
  panes.suggestClientSize(600, 400);
  EXPECT_DOUBLE_EQ(panes.lengths().timescaleHeight, 64);
  EXPECT_DOUBLE_EQ(panes.lengths().columnsWidth, 300);
  EXPECT_DOUBLE_EQ(panes.lengths().hScrollBarHeight, 16);
  EXPECT_DOUBLE_EQ(panes.lengths().diagramRight, 584);
  // A header band dragged under 40 stays 40 high.
  panes.suggestTimescaleHeight(12);
  EXPECT_DOUBLE_EQ(panes.lengths().timescaleHeight, 40);
  // The same client size at a doubled zoom is half as long in logical pixels.
  panes.suggestClientSize(300, 200);
  EXPECT_DOUBLE_EQ(panes.lengths().clientWidth, 300);
  EXPECT_DOUBLE_EQ(panes.lengths().diagramBottom, 184);
}

} // namespace
