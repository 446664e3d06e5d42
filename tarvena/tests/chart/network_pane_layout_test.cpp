#include "tvx/app/chart/network_pane_layout.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using tvx::app::NetworkPaneLayout;

// A window of 1200 x 800 logical pixels with 16-pixel scroll bars.
std::unique_ptr<NetworkPaneLayout> opened_network_panes() {
  auto panes = std::make_unique<NetworkPaneLayout>(40.0);
  panes->suggestClientSize(1200, 800);
  panes->suggestHScrollBarHeight(16);
  panes->suggestVScrollBarWidth(16);
  return panes;
}

TEST(NetworkPaneLayout, OpensWithBothBandsFortyAndTheDiagramInTheRest) {
  const auto panes = opened_network_panes();
  const auto& l = panes->lengths();
  EXPECT_DOUBLE_EQ(l.timescaleHeight, 40);
  EXPECT_DOUBLE_EQ(l.linesBandWidth, 40);
  EXPECT_DOUBLE_EQ(l.diagramRight, 1184);
  EXPECT_DOUBLE_EQ(l.diagramBottom, 784);
  EXPECT_DOUBLE_EQ(l.minTimescaleHeight, 40);
  EXPECT_DOUBLE_EQ(l.maxTimescaleHeight, 744);
  EXPECT_DOUBLE_EQ(l.statsRight, 1179);
  EXPECT_DOUBLE_EQ(l.statsBottom, 779);
  // The shared lengths are the same numbers.
  EXPECT_DOUBLE_EQ(panes->chartLengths().diagramBottom, 784);
  EXPECT_DOUBLE_EQ(panes->chartLengths().timescaleHeight, 40);
}

TEST(NetworkPaneLayout, TheTimescaleBandStaysBetweenFortyAndFortyAboveTheDiagramsBottom) {
  struct Case {
    const char* name;
    double suggested;
    double solved;
  };
  const Case cases[] = {
      {"a height inside the bounds", 120, 120},
      {"under 40", 12, 40},
      {"past the diagram's bottom less 40", 790, 744},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto panes = opened_network_panes();
    panes->suggestTimescaleHeight(c.suggested);
    EXPECT_DOUBLE_EQ(panes->lengths().timescaleHeight, c.solved);
    EXPECT_DOUBLE_EQ(panes->lengths().diagramBottom, 784);
  }
}

TEST(NetworkPaneLayout, TheLinesBandIsNeverNarrowerThanForty) {
  const auto panes = opened_network_panes();
  panes->suggestLinesBandWidth(12);
  EXPECT_DOUBLE_EQ(panes->lengths().linesBandWidth, 40);
}

TEST(NetworkPaneLayout, KeepsEveryLengthUntilAWishOrARuleMovesIt) {
  const auto panes = opened_network_panes();
  panes->suggestTimescaleHeight(64);
  EXPECT_DOUBLE_EQ(panes->lengths().timescaleHeight, 64);
  // The same client size at a doubled zoom is half as long in logical pixels.
  panes->suggestClientSize(600, 400);
  const auto& l = panes->lengths();
  EXPECT_DOUBLE_EQ(l.clientWidth, 600);
  EXPECT_DOUBLE_EQ(l.clientHeight, 400);
  EXPECT_DOUBLE_EQ(l.timescaleHeight, 64);
  EXPECT_DOUBLE_EQ(l.linesBandWidth, 40);
  EXPECT_DOUBLE_EQ(l.hScrollBarHeight, 16);
  EXPECT_DOUBLE_EQ(l.diagramRight, 584);
  EXPECT_DOUBLE_EQ(l.diagramBottom, 384);
  EXPECT_DOUBLE_EQ(l.maxTimescaleHeight, 344);
  EXPECT_DOUBLE_EQ(l.statsBottom, 379);
  // Wider scroll bars move the diagram's edges and the statistics with them.
  panes->suggestVScrollBarWidth(24);
  panes->suggestHScrollBarHeight(20);
  EXPECT_DOUBLE_EQ(l.diagramRight, 576);
  EXPECT_DOUBLE_EQ(l.diagramBottom, 380);
  EXPECT_DOUBLE_EQ(l.statsRight, 571);
  EXPECT_DOUBLE_EQ(l.statsBottom, 375);
}

// The scroll bars keep their measured sizes whatever the panes need: a
// window made lower, or too low for both bounds of the timescale band,
// takes the length from the panes.
TEST(NetworkPaneLayout, ALowerWindowTakesItsLengthFromThePanesNotTheScrollBar) {
  struct Case {
    const char* name;
    double timescaleHeight;
    double clientHeight;
    double solvedTimescaleHeight;
  };
  const Case cases[] = {
      {"a lower window", 40, 400, 40},
      {"a band taller than the lower window allows", 600, 400, 344},
      {"a window too low for both bounds", 40, 60, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto panes = opened_network_panes();
    panes->suggestTimescaleHeight(c.timescaleHeight);
    panes->suggestClientSize(1200, c.clientHeight);
    const auto& l = panes->lengths();
    EXPECT_DOUBLE_EQ(l.hScrollBarHeight, 16);
    EXPECT_DOUBLE_EQ(l.diagramBottom, c.clientHeight - 16);
    EXPECT_DOUBLE_EQ(l.maxTimescaleHeight, c.clientHeight - 56);
    EXPECT_DOUBLE_EQ(l.statsBottom, c.clientHeight - 21);
    if (c.solvedTimescaleHeight >= 0) {
      EXPECT_DOUBLE_EQ(l.timescaleHeight, c.solvedTimescaleHeight);
    }
  }
}

} // namespace
