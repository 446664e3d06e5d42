/*
 * Checks how a network layout numbers activities with lines, makes room between lines, and keeps
 * date options for the start and finish nodes. Lines are stored by activity UUID beside a highest
 * line, and that number decides what the next new activity receives. Much of the checking is about
 * when the highest line rises, stays or is worked out again, and about which calls count as a
 * revision. Node dates are kept apart from the lines, under the activity's ID text.
 */
#include "tvx/core/layout/network_layout.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

namespace tvx {
namespace {

using boost::uuids::uuid;

// Gives each test a fresh layout and four UUIDs that belong to no activity, which is enough
// because lines are stored by UUID alone.
class NetworkLayoutTest : public ::testing::Test {
protected:
  NetworkLayoutTest() : layout(generate_uuid(), "Network") {}

  // The stored lines of the named activities, in order (0 for none).
  std::vector<std::int32_t> lines(const std::vector<uuid>& activities) const {
    std::vector<std::int32_t> result;
    for (const uuid& activity : activities) {
      // Reads the stored map directly, so that looking at a line can never hand one out.
      const auto it = layout.activityLines().find(activity);
      result.push_back(it == layout.activityLines().end() ? 0 : it->second);
    }
    return result;
  }

  NetworkLayout layout;
  uuid a = generate_uuid();
  uuid b = generate_uuid();
  uuid c = generate_uuid();
  uuid d = generate_uuid();
};

TEST_F(NetworkLayoutTest, NewActivitiesAreNumberedInTurnWithoutARevision) {
  EXPECT_EQ(layout.getHighestLine(), 0);
  const std::int32_t before = layout.revision();
  const std::uint32_t changes_before = layout.changeCount();
  // Asking for a line reports 0 and assigns nothing; handing one out stores the highest line plus
  // one.
  EXPECT_EQ(layout.activityLine(a), 0);
  EXPECT_EQ(layout.handOutActivityLine(a), 1);
  EXPECT_EQ(layout.handOutActivityLine(b), 2);
  EXPECT_EQ(layout.handOutActivityLine(c), 3);
  // A line handed out is a change (it is saved), a stored one is not.
  EXPECT_EQ(layout.changeCount(), changes_before + 3);
  EXPECT_EQ(layout.handOutActivityLine(a), 1);
  EXPECT_EQ(layout.activityLine(a), 1);
  EXPECT_EQ(layout.changeCount(), changes_before + 3);
  // Handing out lines moves the change count but not the revision, so code that watches the
  // revision does not see it.
  EXPECT_EQ(layout.revision(), before);
  EXPECT_EQ(layout.getHighestLine(), 3);

  Storepoint storepoint("S", BaseUnit::Days, nullptr);
  const Activity* x = storepoint.createActivity(Activity("X", &storepoint));
  const Activity* y = storepoint.createActivity(Activity("Y", &storepoint));
  // The list's order decides the numbers, not the order of creation: with 3 as the highest line, Y
  // gets 4 and X gets 5.
  const std::vector<const Activity*> both{y, x};
  const NetworkLayout::LineMap numbered = layout.handOutActivityLines(both);
  EXPECT_EQ(numbered.at(y->getUuid()), 4);
  EXPECT_EQ(numbered.at(x->getUuid()), 5);
}

TEST_F(NetworkLayoutTest, SetActivityLineIgnoresLinesBelowOne) {
  const std::int32_t before = layout.revision();
  layout.setActivityLine(a, 0);
  layout.setActivityLine(a, -3);
  EXPECT_EQ(layout.revision(), before);
  EXPECT_TRUE(layout.activityLines().empty());

  layout.setActivityLine(a, 7);
  EXPECT_EQ(layout.revision(), before + 1);
  EXPECT_EQ(layout.getHighestLine(), 7);
  EXPECT_EQ(layout.handOutActivityLine(b), 8);

  // Moving down leaves the highest line where it was.
  layout.setActivityLine(b, 2);
  layout.setActivityLine(a, 2);
  EXPECT_EQ(layout.getHighestLine(), 8);
  // c has no line, but the call still works out the highest line again from what is stored, which
  // brings it down to 2.
  layout.removeActivityLines(std::vector<uuid>{c});
  EXPECT_EQ(layout.getHighestLine(), 2);
}

TEST_F(NetworkLayoutTest, SetActivityLinesCountsEachAppliedEntryAndOneMore) {
  std::int32_t before = layout.revision();
  layout.setActivityLines({});
  EXPECT_EQ(layout.revision(), before + 1);

  before = layout.revision();
  // Two entries are applied and the call itself adds one, making 3. The entry for b is skipped
  // because its line is below one.
  layout.setActivityLines({{a, 3}, {b, 0}, {c, 5}});
  EXPECT_EQ(layout.revision(), before + 3);
  EXPECT_EQ(lines({a, b, c}), (std::vector<std::int32_t>{3, 0, 5}));
}

TEST_F(NetworkLayoutTest, ReplaceAndRemoveSetTheFloorOfTheHighestLine) {
  layout.replaceActivityLines({});
  EXPECT_EQ(layout.getHighestLine(), 1);
  EXPECT_EQ(layout.handOutActivityLine(a), 2);

  // The whole map is exchanged, so a moves from 2 to 4. Unlike setting a single line, this stores
  // the -2 as given.
  layout.replaceActivityLines({{a, 4}, {b, -2}});
  EXPECT_EQ(layout.getHighestLine(), 4);
  EXPECT_EQ(lines({b}), (std::vector<std::int32_t>{-2}));

  const std::int32_t before = layout.revision();
  // d has no line, which does not stop the others from being removed. The call counts one revision
  // however many lines go.
  EXPECT_TRUE(layout.removeActivityLines(std::vector<uuid>{a, b, d}));
  EXPECT_EQ(layout.revision(), before + 1);
  EXPECT_EQ(layout.getHighestLine(), 0);
  EXPECT_EQ(layout.handOutActivityLine(c), 1);
}

TEST_F(NetworkLayoutTest, AtTheLargestLineNewActivitiesShareTheLastLine) {
  constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
  layout.setActivityLine(a, largest);
  // One more than the largest value would overflow a signed integer, so the highest line stays put
  // and new activities share it.
  EXPECT_EQ(layout.handOutActivityLine(b), largest);
  EXPECT_EQ(layout.handOutActivityLine(c), largest);
  EXPECT_EQ(layout.getHighestLine(), largest);
  EXPECT_EQ(lines({a, b, c}), (std::vector<std::int32_t>{largest, largest, largest}));

  // Making room below a line stops at the largest line too.
  layout.setActivityLine(d, largest - 1);
  layout.insertLines(1, 5, true);
  EXPECT_EQ(lines({a, d}), (std::vector<std::int32_t>{largest, largest}));
  EXPECT_EQ(layout.getHighestLine(), largest);
}

TEST_F(NetworkLayoutTest, InsertLines) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> lines;
    std::int32_t at;
    std::int32_t count;
    bool below;
    std::vector<std::int32_t> expected;
  };
  const std::vector<Case> cases{
      {"two below line 2", {1, 2, 3, 4}, 2, 2, true, {1, 2, 5, 6}},
      {"one above line 2", {1, 2, 3}, 2, 1, false, {1, 3, 4}},
      {"one above line 3", {1, 2, 3}, 3, 1, false, {1, 2, 4}},
      {"above the first line", {2, 3}, 2, 1, false, {2, 3}},
      {"below the last line", {1, 2}, 2, 3, true, {1, 2}},
  };
  const std::vector<uuid> ids{a, b, c, d};
  for (const Case& test : cases) {
    // A new layout for each case keeps the highest line and the revision of one case out of the
    // next.
    NetworkLayout fresh(generate_uuid(), "N");
    for (std::size_t i = 0; i < test.lines.size(); ++i) {
      fresh.setActivityLine(ids[i], test.lines[i]);
    }
    const std::int32_t before = fresh.revision();
    fresh.insertLines(test.at, test.count, test.below);
    std::vector<std::int32_t> got;
    for (std::size_t i = 0; i < test.lines.size(); ++i) {
      got.push_back(fresh.activityLines().at(ids[i]));
    }
    EXPECT_EQ(got, test.expected) << test.what;
    // The expected lines are in rising order, so the last one is the highest.
    EXPECT_EQ(fresh.getHighestLine(), test.expected.back()) << test.what;
    // The call counts one revision even in the cases where no line moves.
    EXPECT_EQ(fresh.revision(), before + 1) << test.what;
  }
}

TEST_F(NetworkLayoutTest, NodeDatesFollowTheIdText) {
  NodeDateOptions shown;
  shown.shown = true;
  shown.alignment = NodeDateAlignment::Left;
  std::int32_t before = layout.revision();
  layout.setStartNodeDate("A100", shown);
  EXPECT_EQ(layout.revision(), before + 1);
  EXPECT_EQ(layout.getStartNodeDate("A100"), shown);
  // Start and finish options are stored separately, and an ID without an entry reads as the
  // defaults.
  EXPECT_EQ(layout.getFinishNodeDate("A100"), default_node_date_options());
  EXPECT_EQ(layout.getStartNodeDate("A101"), default_node_date_options());

  // Options not shown remove the entry.
  NodeDateOptions hidden = shown;
  hidden.shown = false;
  before = layout.revision();
  layout.setStartNodeDate("A100", hidden);
  EXPECT_EQ(layout.revision(), before + 1);
  EXPECT_EQ(layout.getStartNodeDate("A100"), default_node_date_options());

  // Removing counts even when there is nothing to remove.
  layout.setFinishNodeDate("A100", shown);
  before = layout.revision();
  layout.removeFinishNodeDate("A100");
  layout.removeFinishNodeDate("A100");
  EXPECT_EQ(layout.revision(), before + 2);
  EXPECT_EQ(layout.getFinishNodeDate("A100"), default_node_date_options());
}

TEST_F(NetworkLayoutTest, DefaultNodeDateOptions) {
  const NodeDateOptions& options = default_node_date_options();
  // Because the defaults are not shown, dropping an entry has the same effect as hiding the date.
  EXPECT_FALSE(options.shown);
  EXPECT_EQ(options.alignment, NodeDateAlignment::Top);
  EXPECT_EQ(options.font.face(), "Segoe UI");
  EXPECT_EQ(options.font.points(), 9);
  EXPECT_EQ(options.foreground_color, (Color{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(NetworkLayoutTest, CloneCopiesLinesAndNodeDatesIndependently) {
  layout.setActivityLine(a, 4);
  NodeDateOptions shown;
  shown.shown = true;
  layout.setStartNodeDate("A", shown);
  layout.network_outlines_visible = true;
  const std::unique_ptr<Layout> copy = layout.clone("Copy");
  // The cast is unchecked and relies on clone returning the same kind of layout as its source.
  auto& clone = static_cast<NetworkLayout&>(*copy);
  EXPECT_NE(clone.getUuid(), layout.getUuid());
  EXPECT_EQ(clone.getName(), "Copy");
  EXPECT_EQ(clone.activityLines(), layout.activityLines());
  EXPECT_EQ(clone.getHighestLine(), 4);
  EXPECT_EQ(clone.getStartNodeDate("A"), shown);
  EXPECT_TRUE(clone.network_outlines_visible);
  EXPECT_EQ(clone.revision(), layout.revision());
  // The address shows that the clone has its own code options and does not point back to those of
  // its source.
  EXPECT_EQ(get_code_options(&clone), &clone.codeOptions());

  // Changing the clone's line to 9 must leave 4 in the source, which would fail if the two shared
  // one map.
  clone.setActivityLine(a, 9);
  EXPECT_EQ(layout.activityLines().at(a), 4);
}

TEST_F(NetworkLayoutTest, CodeOptionsOfTheTwoLayoutKinds) {
  EXPECT_EQ(get_code_options(&layout), &layout.codeOptions());
  // Null is accepted and handed back, so a caller without a layout needs no check before the call.
  EXPECT_EQ(get_code_options(nullptr), nullptr);
}

} // namespace
} // namespace tvx
