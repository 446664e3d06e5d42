/*
 * Checks how activities are sorted into a tree of groups, how sibling groups are ordered, and how
 * a group is found again by its path. Most tests add activities with code values through the
 * fixture, build a tree for a list of levels, and compare the names of the groups and the IDs in
 * them. The two comparison functions are also tested directly, because the order of the tree rests
 * on them. One test builds the same tree in two ways, at once and activity by activity, and
 * compares both as text. The last test needs no tree and checks the relation between paths alone.
 */
#include "tvx/core/layout/grouping.hpp"

#include "code_grouping_fixture.hpp"

#include "tvx/core/filter/indirect_data.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

class GroupingTest : public testing::CodeGroupingFixture {};

TEST_F(GroupingTest, WithoutLevelsEveryActivityLandsInTheRootInCallOrder) {
  const std::vector<const Activity*> activities{add("B", {"Phase:P1"}), add("A"), add("C")};
  const GroupNode root = build(activities, {});
  // B stays in front of A: without a level there is no sorting, and the activity's phase plays no
  // part.
  EXPECT_EQ(ids(root), (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_TRUE(root.subgroups.empty());
  EXPECT_FALSE(root.key);
  EXPECT_FALSE(root.level);
}

TEST_F(GroupingTest, GroupsFollowTheCodeValueOrderAndKeepTheirFirstActivity) {
  const std::vector<const Activity*> activities{add("A1", {"Phase:P3"}), add("A2", {"Phase:P1"}),
                                                add("A3", {"Phase:P3"}), add("A4"), add("A5", {"Phase:<none>"}),
                                                add("A6", {"Phase:P2"})};
  const GroupNode root = build(activities, {level(phase)});
  EXPECT_EQ(names(root), (std::vector<std::string>{"<none>", "P1", "P2", "P3", "(no key)"}));
  const GroupNode& p3 = root.subgroups[3];
  EXPECT_EQ(ids(p3), (std::vector<std::string>{"A1", "A3"}));
  // The context of a group refers to the first activity that landed in it, so A1 and not A3.
  EXPECT_EQ(p3.context.activity->getId(), "A1");
  EXPECT_EQ(p3.assigned, 1);
  EXPECT_EQ(root.subgroups[0].assigned, 0);
  EXPECT_EQ(root.subgroups[4].assigned, 0);
  // Activities are held by the deepest group they reach, so with a level present the root holds
  // none itself.
  EXPECT_TRUE(root.activities.empty());
}

TEST_F(GroupingTest, NoneStopsTheDeeperLevelsButTheGroupWithoutAKeyIsSplitFurther) {
  const std::vector<const Activity*> activities{
      add("N1", {"Phase:<none>", "Area:A2"}), add("U1", {"Area:A2"}), add("U2", {"Area:A1"}),
      add("P1", {"Phase:P1", "Area:A1"}), add("N2", {"Phase:<none>", "Area:A1"})};
  const GroupNode root = build(activities, {level(phase), level(area)});
  ASSERT_EQ(names(root), (std::vector<std::string>{"<none>", "P1", "(no key)"}));
  const GroupNode& none = root.subgroups[0];
  EXPECT_TRUE(none.subgroups.empty());
  EXPECT_EQ(ids(none), (std::vector<std::string>{"N1", "N2"}));
  const GroupNode& unkeyed = root.subgroups[2];
  // The group without a key is split by area, so its activities sit one level lower: U2 under A1
  // and U1 under A2.
  EXPECT_TRUE(unkeyed.activities.empty());
  EXPECT_EQ(names(unkeyed), (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(ids(unkeyed.subgroups[0]), (std::vector<std::string>{"U2"}));
}

TEST_F(GroupingTest, AMissingCodeGivesTheGroupWithoutAKey) {
  const std::vector<const Activity*> activities{add("A", {"Phase:P1"})};
  // The fresh UUID names no code in the storepoint, so no activity can have a value for it. They
  // are still grouped, under a single group without a key, and none is lost.
  const GroupNode root = build(activities, {level(generate_uuid())});
  ASSERT_EQ(root.subgroups.size(), 1u);
  EXPECT_FALSE(root.subgroups[0].key);
  EXPECT_EQ(ids(root.subgroups[0]), (std::vector<std::string>{"A"}));
}

TEST_F(GroupingTest, NonCodeKeysKeepTheirArrivalOrder) {
  Activity& first = *storepoint.createActivity(Activity("X", &storepoint));
  first.setDescription("zeta");
  Activity& second = *storepoint.createActivity(Activity("Y", &storepoint));
  second.setDescription("alpha");
  const Activity* third = add("Z");
  const GroupLevel byDescription{ActivityDataTag{ActivityDataTarget::Description}, {}, {}, {}, 1};
  // The first activity is passed twice and Z has no description set. Z still gets a group of its
  // own, which makes three.
  const GroupNode root = build({&first, &second, third, &first}, {byDescription});
  ASSERT_EQ(root.subgroups.size(), 3u);
  // "zeta" stays before "alpha" because it arrived first; text keys are not sorted.
  EXPECT_EQ(std::get<std::string>(*root.subgroups[0].key), "zeta");
  EXPECT_EQ(std::get<std::string>(*root.subgroups[1].key), "alpha");
  // An activity passed twice is listed twice: grouping does not remove duplicates.
  EXPECT_EQ(ids(root.subgroups[0]), (std::vector<std::string>{"X", "X"}));
}

TEST_F(GroupingTest, GroupKeyOrder) {
  const ActivityDataTag phaseTag{CodeAssignmentTag{phase}};
  const ActivityDataTag areaTag{CodeAssignmentTag{area}};
  const ActivityData none = value("Phase:<none>");
  const ActivityData p1 = value("Phase:P1");
  const ActivityData p2 = value("Phase:P2");
  // These values carry UUIDs that the code's list does not contain, so they have no position to
  // sort by.
  const ActivityData unknown = ActivityCodeValue("Gone", generate_uuid());
  const ActivityData unknown2 = ActivityCodeValue("Gone too", generate_uuid());
  const ActivityData a2 = value("Area:A2");
  struct Case {
    const char* what;
    ActivityData a;
    ActivityData b;
    ActivityDataTag aTag;
    ActivityDataTag bTag;
    bool less;
  };
  // A pair that gives false in both directions counts as equal, which leaves the groups in the
  // order they arrived. That holds for integers, for two unlisted values and for values of
  // different codes. For listed values the position decides: P1 is at 0 and P2 at 1, so P1 is
  // less.
  const std::vector<Case> cases{
      {"integers are not ordered", std::int32_t{1}, std::int32_t{2}, phaseTag, phaseTag, false},
      {"integers are not ordered, reversed", std::int32_t{2}, std::int32_t{1}, phaseTag, phaseTag, false},
      {"text against integer", std::string("a"), std::int32_t{1}, phaseTag, phaseTag, false},
      {"none before a listed value", none, p1, phaseTag, phaseTag, true},
      {"listed value after none", p1, none, phaseTag, phaseTag, false},
      {"position 0 before position 1", p1, p2, phaseTag, phaseTag, true},
      {"position 1 not before position 0", p2, p1, phaseTag, phaseTag, false},
      {"an unlisted value after every listed one", p2, unknown, phaseTag, phaseTag, true},
      {"unlisted not before listed", unknown, p2, phaseTag, phaseTag, false},
      {"two unlisted values", unknown, unknown2, phaseTag, phaseTag, false},
      {"values of different codes", p1, a2, phaseTag, areaTag, false},
      {"a tag that is no code assignment", p1, p2, ActivityDataTag{ActivityDataTarget::Id}, phaseTag, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(group_key_less(c.a, c.b, c.aTag, c.bTag, &storepoint), c.less) << c.what;
  }
}

TEST_F(GroupingTest, GroupLessPutsKeyedGroupsFirstAndComparesOnlyEqualTags) {
  GroupNode keyed;
  keyed.key = value("Phase:P2");
  keyed.level = level(phase);
  // group_less takes two nodes and no storepoint, so the one needed to look up the value positions
  // has to come from the context of the nodes.
  keyed.context.storepoint = &storepoint;
  GroupNode earlier = keyed;
  earlier.key = value("Phase:P1");
  GroupNode unkeyed;
  unkeyed.level = level(phase);
  GroupNode otherLevel = keyed;
  // The key stays P2 while the level becomes area, so the tags of the two nodes differ and the
  // keys may not be compared.
  otherLevel.level = level(area);
  GroupNode noLevel = keyed;
  noLevel.level.reset();

  EXPECT_TRUE(group_less(keyed, unkeyed));
  EXPECT_FALSE(group_less(unkeyed, keyed));
  // A strict order must not place an element before itself, or sorting with it would be undefined.
  EXPECT_FALSE(group_less(unkeyed, unkeyed));
  EXPECT_TRUE(group_less(earlier, keyed));
  EXPECT_FALSE(group_less(keyed, earlier));
  // P1 would come before P2 under one tag; with different tags neither comes first.
  EXPECT_FALSE(group_less(earlier, otherLevel));
  // A node that has a key but no level ranks behind a complete one, just like a node without a
  // key.
  EXPECT_FALSE(group_less(noLevel, keyed));
  EXPECT_TRUE(group_less(keyed, noLevel));
}

TEST_F(GroupingTest, FindGroupByPathMatchesKeysOnly) {
  const std::vector<const Activity*> activities{add("A", {"Phase:P1", "Area:A2"}), add("B", {"Phase:P2"})};
  const GroupNode root = build(activities, {level(phase), level(area)});
  const GroupNode& p1 = root.subgroups[0];
  const GroupPath path{group_path_entry(p1), group_path_entry(p1.subgroups[0])};

  const auto found = find_group_by_path(root, path);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, &p1.subgroups[0]);

  // The empty path does not lead to the root: the search gives no result.
  EXPECT_FALSE(find_group_by_path(root, GroupPath{}));

  GroupPath otherTags = path;
  otherTags[0].tag = ActivityDataTag{ActivityDataTarget::Id};
  // The tag of the first entry now differs from that of the group and the same node is still
  // found, so the tag takes no part in the match.
  EXPECT_EQ(find_group_by_path(root, otherTags), found);

  GroupPath missing{group_path_entry(p1)};
  missing[0].key = to_indirect(ActivityData(value("Phase:P3")));
  EXPECT_FALSE(find_group_by_path(root, missing));
  // The B group has no area: the path through its group without a key.
  const GroupNode& p2 = root.subgroups[1];
  // An entry without a key matches a group without a key, so such a group can be addressed like
  // its siblings.
  const auto unkeyed = find_group_by_path(root, GroupPath{group_path_entry(p2), group_path_entry(p2.subgroups[0])});
  ASSERT_TRUE(unkeyed);
  EXPECT_FALSE((*unkeyed)->key);
}

// The tree as a text: each group's key name, assigned flag, first activity
// and activities, its subgroups indented below it.
std::string grouping_tree_text(const GroupNode& node, int depth = 0) {
  // Two spaces per depth make the nesting part of the text, so a group under the wrong parent
  // changes the result.
  std::string text(static_cast<std::size_t>(depth) * 2, ' ');
  // Throws for a key that is not a code value, so the function suits trees grouped by codes.
  text += node.key ? std::get<ActivityCodeValue>(*node.key).name() : std::string("(no key)");
  text += node.level ? " level" : " root";
  text += " assigned " + std::to_string(node.assigned);
  text += " first " + (node.context.activity ? node.context.activity->getId() : std::string("-"));
  text += " context " + std::string(node.context.storepoint ? "storepoint" : "none") + ":";
  for (const GroupedActivity& entry : node.activities) {
    // Marks an entry whose context refers to another activity than the entry itself, a mix-up that
    // the IDs alone would hide.
    text += " " + entry.activity->getId() + (entry.context.activity == entry.activity ? "" : "(other context)");
  }
  text += "\n";
  for (const GroupNode& child : node.subgroups) {
    text += grouping_tree_text(child, depth + 1);
  }
  return text;
}

// The whole tree at once (built by code values) gives the tree the
// activities added one by one give, over random assignments with "<none>"
// and missing values, at one to three levels, and under a code no activity
// holds.
TEST_F(GroupingTest, TheWholeTreeIsTheTreeOfActivitiesAddedOneByOne) {
  // No activity receives a Zone value, so a level on this code puts every activity into a group
  // without a key.
  const auto unheld = addCode("Zone", {"Z1"});
  std::uint32_t state = 2024;
  // A small generator with a fixed start, so each run produces the same assignments and a failure
  // can be repeated. The unsigned arithmetic wraps by definition, and the upper 16 bits are used
  // because the low bits of such a generator repeat quickly.
  const auto next = [&state](std::uint32_t range) {
    state = state * 1664525u + 1013904223u;
    return (state >> 16) % range;
  };
  // The empty string stands for no assignment of that code and is left out below.
  const std::vector<std::string> phases{"Phase:P1", "Phase:P2", "Phase:P3", "Phase:<none>", ""};
  const std::vector<std::string> areas{"Area:A1", "Area:A2", "Area:<none>", ""};
  std::vector<const Activity*> activities;
  for (int i = 0; i < 300; ++i) {
    std::vector<std::string> values;
    // The elements of a braced list are evaluated from left to right, so the phase is drawn before
    // the area and the sequence stays the same across compilers.
    for (const std::string& value : {phases[next(5)], areas[next(4)]}) {
      if (!value.empty()) {
        values.push_back(value);
      }
    }
    // 37 and 300 have no common factor, so the numbers 0 to 299 each appear once but out of order:
    // i = 1 gives A37 and i = 9 gives A33.
    activities.push_back(add("A" + std::to_string(i * 37 % 300), values));
  }
  // The third case uses the phase at two levels, and the last two place the unheld code above and
  // below a held one.
  const std::vector<std::vector<GroupLevel>> cases{
      {level(phase)}, {level(area), level(phase)}, {level(phase), level(area), level(phase)},
      {level(unheld), level(area)}, {level(area), level(unheld)}};
  for (const std::vector<GroupLevel>& levels : cases) {
    GroupNode oneByOne;
    for (const Activity* activity : activities) {
      // The same root is passed in each round, so the tree grows by one activity per call; it must
      // start empty for each list of levels.
      build_groups(activity, oneByOne, levels, nullptr, nullptr, &storepoint);
    }
    const GroupNode whole = build(activities, levels);
    EXPECT_EQ(grouping_tree_text(whole), grouping_tree_text(oneByOne)) << levels.size() << " levels";
  }
}

TEST(GroupPath, PathLiesBelowOnlyLongerPathsWithTheSameStart) {
  const GroupPathEntry a{IndirectData(std::int32_t{1}), ActivityDataTag{ActivityDataTarget::Id}};
  const GroupPathEntry b{IndirectData(std::int32_t{2}), ActivityDataTag{ActivityDataTarget::Id}};
  EXPECT_TRUE(path_lies_below(GroupPath{a, b}, GroupPath{a}));
  // The empty path lies above any path that has entries.
  EXPECT_TRUE(path_lies_below(GroupPath{a}, GroupPath{}));
  // A path does not lie below itself. Expanding subgroups needs this, since it keeps the group it
  // was called for.
  EXPECT_FALSE(path_lies_below(GroupPath{a}, GroupPath{a}));
  // The shared entry must be at the start; having it further down is not enough.
  EXPECT_FALSE(path_lies_below(GroupPath{b, a}, GroupPath{a}));
  EXPECT_FALSE(path_lies_below(GroupPath{a}, GroupPath{a, b}));
}

} // namespace
} // namespace tvx
