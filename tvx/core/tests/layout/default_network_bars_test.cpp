/*
 * Checks the ten bars that default_network_bars builds for a project, and that building them twice
 * does not add their filters twice. Each test creates a Project, which receives any filter it
 * lacks and must outlive the bars pointing into it. Bars are picked by position here, so the
 * expected name list also serves as the key to the indexes used further down.
 */
#include "tvx/core/layout/default_network_bars.hpp"

#include "tvx/core/project/project.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tvx {
namespace {

// Positions used by the tests below: 0 is Float, 2 Remaining, 4 In-Progress, 5 Completed, 6
// Milestone, 7 Flag, 8 Hammock and 9 Constraint Date.
const std::vector<std::string> network_bar_names{"Float",       "Negative Float", "Remaining", "Remaining (unscheduled)",
                                         "In-Progress", "Completed",      "Milestone", "Flag",
                                         "Hammock",     "Constraint Date"};

std::vector<std::string> names(const std::vector<Bar>& bars) {
  std::vector<std::string> result;
  for (const Bar& bar : bars) {
    result.push_back(bar.name);
  }
  return result;
}

TEST(DefaultNetworkBars, TenBarsOnTheProjectsFiltersAddedOnce) {
  Project project;
  const std::vector<Bar> bars = default_network_bars(project);
  ASSERT_EQ(names(bars), network_bar_names);
  // Counted after the first set was built, so it includes the copied filters and the second call
  // can be measured against it.
  const std::size_t filters = project.filters().size();
  for (const Bar& bar : bars) {
    ASSERT_NE(bar.filter, nullptr) << bar.name;
    // Same address, not just same uuid: the bar refers to the filter the project holds.
    EXPECT_EQ(project.getFilter(bar.filter->getUuid()), bar.filter) << bar.name;
    EXPECT_EQ(bar.row, 1) << bar.name;
    EXPECT_EQ(bar.visible, bar.name == "Float" ? 0 : 1) << bar.name;
  }
  // A second set finds the copies already in the project.
  EXPECT_EQ(names(default_network_bars(project)), network_bar_names);
  EXPECT_EQ(project.filters().size(), filters);
}

TEST(DefaultNetworkBars, UsesTheProjectsOwnFilterByName) {
  Project project;
  project.addFilter(std::make_unique<Filter>("Spans"));
  const Filter* spans = project.getFilterByName("Spans");
  const std::vector<Bar> bars = default_network_bars(project);
  // Confirms that position 5 is still the bar meant before its filter is checked.
  EXPECT_EQ(bars[5].name, "Completed");
  EXPECT_EQ(bars[5].filter, spans);
}

TEST(DefaultNetworkBars, PointsAndLabels) {
  Project project;
  const std::vector<Bar> bars = default_network_bars(project);
  const Bar& remaining = bars[2];
  ASSERT_TRUE(remaining.start && remaining.finish);
  EXPECT_EQ(remaining.start->expression.source(), "[Remaining Early Start]");
  EXPECT_EQ(remaining.finish->targets.size(), 2u);
  EXPECT_EQ(remaining.color_overrides, ColorOverrides::CriticalAndCode);
  // The test must stop if a label is missing, since both are read by index.
  ASSERT_EQ(remaining.labels.size(), 2u);
  EXPECT_EQ(remaining.labels[1].expression.source(), "[Remaining Duration]");
  EXPECT_EQ(remaining.labels[1].position, BarLabelPosition::BottomBarLeft);
  // Labels on this bar use 6 points, while the single label of In-Progress below uses 9.
  EXPECT_EQ(remaining.labels[0].font.points(), 6);
  EXPECT_EQ(remaining.labels[0].clipping, 1);

  const Bar& inProgress = bars[4];
  ASSERT_EQ(inProgress.labels.size(), 1u);
  EXPECT_EQ(inProgress.labels[0].font.points(), 9);
  EXPECT_EQ(inProgress.labels[0].position, BarLabelPosition::MiddleRight);

  EXPECT_EQ(bars[6].start->endpoint_style, EndpointStyle::TriangleUp);
  EXPECT_EQ(bars[7].labels[0].position, BarLabelPosition::TopBarCenter);
  EXPECT_EQ(bars[8].start->relatable, Relatable::ToOnly);
  EXPECT_TRUE(bars[0].labels.empty());

  const Bar& constraint = bars[9];
  EXPECT_TRUE(constraint.start);
  // A constraint is a single date, so this bar has a start point and no finish.
  EXPECT_FALSE(constraint.finish);
  EXPECT_EQ(constraint.start->endpoint_style, EndpointStyle::Circle);
  EXPECT_EQ(constraint.filter, project.getFilterByName("All"));
}

} // namespace
} // namespace tvx
