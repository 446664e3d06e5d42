#include "tvx/render/network/network_line_packing.hpp"

#include "network/network_model_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::render {
namespace {

struct PackedActivity {
  std::string id;
  int firstDay = 0;
  int lastDay = 0;
  std::int32_t group = 0; // 0: the root, n: the n-th child group
  std::int32_t line = 0;  // the organized line
};

struct PackingCase {
  const char* name;
  std::int32_t groups;
  std::vector<PackedActivity> activities;
};

class NetworkLinePackingTest : public testing::NetworkModelFixture,
                               public ::testing::WithParamInterface<PackingCase> {};

TEST_P(NetworkLinePackingTest, GivesEveryActivityItsFirstFitLine) {
  const PackingCase& c = GetParam();
  root.subgroups.resize(static_cast<std::size_t>(c.groups));
  std::vector<const Activity*> added;
  for (const PackedActivity& a : c.activities) {
    GroupNode& group = a.group == 0 ? root : root.subgroups[static_cast<std::size_t>(a.group - 1)];
    // Stored lines far apart, so that nothing lands right by chance.
    added.push_back(add(group, a.id, a.firstDay, a.lastDay, 50 + static_cast<std::int32_t>(added.size()) * 7));
  }
  NetworkModel model = build();
  const NetworkLayout::LineMap lines = organize_network_lines(model);
  ASSERT_EQ(lines.size(), c.activities.size());
  for (std::size_t i = 0; i < added.size(); ++i) {
    const auto found = lines.find(added[i]->getUuid());
    ASSERT_NE(found, lines.end()) << c.activities[i].id;
    EXPECT_EQ(found->second, c.activities[i].line) << c.activities[i].id;
  }
  // The node map still reaches every node.
  for (const Activity* activity : added) {
    ASSERT_TRUE(model.nodesByActivity.contains(activity));
    EXPECT_EQ(model.nodesByActivity.at(activity)->activity, activity);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkLinePackingTest,
    ::testing::Values(
        PackingCase{"apart_in_time_share_line_two", 0, {{"A", 1, 3, 0, 2}, {"B", 4, 6, 0, 2}, {"C", 8, 9, 0, 2}}},
        PackingCase{"overlapping_go_to_two_and_three", 0, {{"A", 1, 5, 0, 2}, {"B", 3, 8, 0, 3}}},
        // C starts after A ends and takes A's line back, in start order
        // whatever the order of the group.
        PackingCase{"first_fit_by_start", 0, {{"C", 6, 10, 0, 2}, {"B", 3, 8, 0, 3}, {"A", 1, 5, 0, 2}}},
        // Groups overlapping in time stack; their own lines start at 0.
        PackingCase{"groups_stack",
                    2,
                    {{"A", 1, 5, 1, 2}, {"B", 2, 6, 1, 3}, {"C", 3, 7, 2, 4}, {"D", 3, 7, 2, 5}}},
        // A group starting after another finished takes its lines.
        PackingCase{"later_group_reuses_lines", 2, {{"A", 1, 5, 1, 2}, {"B", 2, 6, 1, 3}, {"C", 9, 12, 2, 2}}},
        // The parent's own nodes go first; a two-line group finds line 0
        // free and line 1 busy, and starts again after it.
        PackingCase{"run_restarts_after_a_busy_line",
                    1,
                    {{"P", 1, 3, 0, 2}, {"Q", 1, 20, 0, 3}, {"X", 5, 9, 1, 4}, {"Y", 5, 9, 1, 5}}}),
    [](const ::testing::TestParamInfo<PackingCase>& info) { return std::string(info.param.name); });

class NetworkViewStateTest : public testing::NetworkModelFixture {};

TEST_F(NetworkViewStateTest, AResetModelFindsNothing) {
  const Activity* a = add(root, "A", 1, 3, 1);
  NetworkModel model = build();
  ASSERT_TRUE(network_bar_extent(*a, model));
  model.reset();
  EXPECT_FALSE(network_bar_extent(*a, model));
  EXPECT_TRUE(model.nodesByActivity.empty());
  EXPECT_TRUE(model.root.nodes.empty());
  EXPECT_TRUE(model.lineTops.empty());
  EXPECT_TRUE(model.lineRows.empty());
  EXPECT_EQ(model.root.depth, -1);
}

TEST_F(NetworkViewStateTest, SwappedModelsKeepTheirNodeMapsAndMovedNodesKeepAllBars) {
  std::vector<Bar> bars;
  for (int i = 0; i < 6; ++i) {
    bars.push_back(testing::current_bar("Bar " + std::to_string(i), 1, 10));
  }
  layout.timescaling().setBars(bars);
  const Activity* a = add(root, "A", 1, 3, 1);
  NetworkModel current = build();
  NetworkModel previous;
  current.swap(previous);
  EXPECT_TRUE(current.nodesByActivity.empty());
  ASSERT_TRUE(previous.nodesByActivity.contains(a));
  EXPECT_EQ(previous.nodesByActivity.at(a), &previous.root.nodes.front());
  EXPECT_EQ(previous.root.nodes.front().bars.size(), 6u);

  NetworkNode moved = std::move(previous.root.nodes.front());
  EXPECT_EQ(moved.bars.size(), 6u);
}

} // namespace
} // namespace tvx::render
