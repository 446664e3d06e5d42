/*
 * Checks the functions that collapse and expand groups of a Gantt layout by editing its list of
 * rolled-up group paths. The fixture builds one two-level tree, and the tests name groups by their
 * positions in it, which pathOf turns into paths. A test then calls a collapse or expand function
 * and compares the resulting list, and in places the layout's revision, which shows whether the
 * list was written. Groups that stand for no assigned value are left out when collapsing, though
 * groups below them can still be included. The last test exercises the layout's own list
 * operations without a tree.
 */
#include "tvx/core/layout/group_collapse.hpp"

#include "code_grouping_fixture.hpp"

#include "tvx/core/layout/gantt_layout.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

// Phase P1 (areas A1, A2), P2 (area A1), "<none>", and a group without a
// phase (areas A2).
class GroupCollapseTest : public testing::CodeGroupingFixture {
protected:
  GroupCollapseTest() : layout(generate_uuid(), "Gantt") {
    const std::vector<const Activity*> activities{
        add("A", {"Phase:P1", "Area:A1"}), add("B", {"Phase:P1", "Area:A2"}), add("C", {"Phase:P2", "Area:A1"}),
        add("D", {"Phase:<none>"}), add("E", {"Area:A2"})};
    root = build(activities, {level(phase), level(area)});
  }

  // The path of the group reached through the subgroup positions.
  GroupPath pathOf(std::initializer_list<std::size_t> positions) const {
    // Walks down from the root and adds one entry per step, so the path is as long as the list of
    // positions; {1, 0} gives P1, then A1. A position outside the tree throws from at(), and an
    // empty list gives the empty path of the root.
    GroupPath path;
    const GroupNode* node = &root;
    for (const std::size_t position : positions) {
      node = &node->subgroups.at(position);
      path.push_back(group_path_entry(*node));
    }
    return path;
  }

  std::size_t rolledAt(std::size_t depth) const {
    return static_cast<std::size_t>(std::count_if(layout.rolledUpGroups().begin(), layout.rolledUpGroups().end(),
                                                  [depth](const GroupPath& p) { return p.size() == depth; }));
  }

  GanttLayout layout;
  GroupNode root;
};

// Fixes the positions the other tests count on; if this one fails, failures in the others say
// little.
TEST_F(GroupCollapseTest, TheTreeIsAsDescribed) {
  ASSERT_EQ(names(root), (std::vector<std::string>{"<none>", "P1", "P2", "(no key)"}));
  ASSERT_EQ(names(root.subgroups[1]), (std::vector<std::string>{"A1", "A2"}));
}

TEST_F(GroupCollapseTest, CollapseToLevelReplacesTheListWithTheAssignedGroupsOfTheLevel) {
  layout.rollUpGroup(pathOf({1, 0}));
  const std::int32_t before = layout.revision();
  collapse_to_level(&layout, root, 0);
  EXPECT_EQ(layout.rolledUpGroups(), (std::vector<GroupPath>{pathOf({1}), pathOf({2})}));
  EXPECT_EQ(layout.revision(), before + 1);

  collapse_to_level(&layout, root, 1);
  // Levels count from 0, so level 1 gives paths of two entries. The last one is area A2 below the
  // group without a key: that parent is not assigned, but its subgroup is.
  EXPECT_EQ(layout.rolledUpGroups(),
            (std::vector<GroupPath>{pathOf({1, 0}), pathOf({1, 1}), pathOf({2, 0}), pathOf({3, 0})}));

  // The tree has no level 5, so nothing is found and the replacement leaves an empty list.
  collapse_to_level(&layout, root, 5);
  EXPECT_TRUE(layout.rolledUpGroups().empty());

  // One entry is put back so that the next two calls have something to lose: a negative level and
  // a null layout must both leave it alone.
  layout.rollUpGroup(pathOf({1}));
  collapse_to_level(&layout, root, -1);
  collapse_to_level(nullptr, root, 0);
  EXPECT_EQ(layout.rolledUpGroups().size(), 1u);
}

TEST_F(GroupCollapseTest, ExpandLevelRemovesOnlyThePathsOfThatLevel) {
  layout.setRolledUpGroups({pathOf({1}), pathOf({1, 0}), pathOf({2}), pathOf({2, 0})});
  expand_level(&layout, 1);
  // Level 1 means paths with two entries, so P1/A1 and P2/A1 go while P1 and P2 stay. A negative
  // level then removes nothing.
  EXPECT_EQ(layout.rolledUpGroups(), (std::vector<GroupPath>{pathOf({1}), pathOf({2})}));
  expand_level(&layout, -1);
  EXPECT_EQ(layout.rolledUpGroups().size(), 2u);
}

TEST_F(GroupCollapseTest, CollapseAndExpandSubgroups) {
  const GroupPath p1 = pathOf({1});
  EXPECT_EQ(can_collapse_subgroups(root, layout.rolledUpGroups(), p1), true);
  collapse_subgroups(&layout, root, p1);
  EXPECT_EQ(layout.rolledUpGroups(), (std::vector<GroupPath>{pathOf({1, 0}), pathOf({1, 1})}));
  // Both areas of P1 are now in the list, which leaves nothing more to collapse.
  EXPECT_EQ(can_collapse_subgroups(root, layout.rolledUpGroups(), p1), false);
  EXPECT_TRUE(can_expand_subgroups(layout.rolledUpGroups(), p1));
  // P2 has a subgroup, but no path below P2 is in the list, so there is nothing to expand.
  EXPECT_FALSE(can_expand_subgroups(layout.rolledUpGroups(), pathOf({2})));

  // Nothing is added twice.
  const std::int32_t before = layout.revision();
  collapse_subgroups(&layout, root, p1);
  EXPECT_EQ(layout.revision(), before);
  EXPECT_EQ(layout.rolledUpGroups().size(), 2u);

  layout.rollUpGroup(p1);
  // Expanding the subgroups removes what lies below P1 and keeps the entry for P1 itself.
  expand_subgroups(&layout, p1);
  EXPECT_EQ(layout.rolledUpGroups(), (std::vector<GroupPath>{p1}));

  GroupPath nowhere = p1;
  // P3 is a value of the phase code that no activity holds, so the tree has no such group. The
  // path then leads nowhere and the list must stay unchanged.
  nowhere[0].key = to_indirect(ActivityData(value("Phase:P3")));
  EXPECT_FALSE(can_collapse_subgroups(root, layout.rolledUpGroups(), nowhere));
  collapse_subgroups(&layout, root, nowhere);
  EXPECT_EQ(layout.rolledUpGroups(), (std::vector<GroupPath>{p1}));
}

TEST_F(GroupCollapseTest, ExpandSubgroupsRemovesEveryDepthBelow) {
  layout.setRolledUpGroups({pathOf({1}), pathOf({1, 0}), pathOf({1, 1}), pathOf({2, 0})});
  // The empty path stands for the root, so paths of one entry and of two entries alike lie below
  // it and are removed.
  expand_subgroups(&layout, GroupPath{});
  EXPECT_TRUE(layout.rolledUpGroups().empty());
}

TEST_F(GroupCollapseTest, CollapseSiblingGroupsSkipsTheGroupItselfAndTheUnassigned) {
  collapse_sibling_groups(&layout, root, pathOf({1}));
  // "<none>" and the group without a key are not rolled up.
  EXPECT_EQ(layout.rolledUpGroups(), (std::vector<GroupPath>{pathOf({2})}));

  layout.setRolledUpGroups({});
  collapse_sibling_groups(&layout, root, pathOf({1, 1}));
  // The siblings are looked up below the same parent: for P1/A2 that is P1/A1, while A1 below P2
  // is not touched.
  EXPECT_EQ(layout.rolledUpGroups(), (std::vector<GroupPath>{pathOf({1, 0})}));

  // The only group of its level.
  layout.setRolledUpGroups({});
  collapse_sibling_groups(&layout, root, pathOf({2, 0}));
  EXPECT_TRUE(layout.rolledUpGroups().empty());
  // The root has no siblings, so an empty path adds nothing.
  collapse_sibling_groups(&layout, root, GroupPath{});
  EXPECT_TRUE(layout.rolledUpGroups().empty());
}

TEST_F(GroupCollapseTest, AGroupWithoutALevelIsLoggedAndSkipped) {
  // The capture has to exist before the call for the message to be found in it.
  testing::LogCapture log;
  GroupNode bare;
  // The node is marked as assigned, so the missing level is the reason it is skipped. Neither the
  // result list nor the working path may keep a trace of it.
  bare.assigned = 1;
  GroupPath path;
  std::vector<GroupPath> out;
  collapse_groups_to_level(&layout, bare, 1, path, out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(path.empty());
  EXPECT_TRUE(log.contains(LogLevel::error, "missing level details while trying to collapse groups"));
}

TEST(GanttLayoutRolledUpGroups, RollUpRefusesEqualPathsAndUnrollRemovesAllCopies) {
  GanttLayout layout(generate_uuid(), "Gantt");
  const GroupPath path{GroupPathEntry{IndirectData(std::int32_t{1}), ActivityDataTag{ActivityDataTarget::Id}}};
  const std::int32_t start = layout.revision();
  EXPECT_TRUE(layout.rollUpGroup(path));
  // The second attempt with an equal path is refused and does not count as a change, hence one
  // revision step for two calls.
  EXPECT_FALSE(layout.rollUpGroup(path));
  EXPECT_EQ(layout.revision(), start + 1);
  EXPECT_TRUE(layout.isGroupRolledUp(path));

  layout.setRolledUpGroups({path, GroupPath{}, path});
  EXPECT_EQ(layout.revision(), start + 2);
  // The path was handed over twice, with an empty path between. One call removes both copies in
  // one revision step and leaves the empty path; a second call finds nothing and changes nothing.
  EXPECT_TRUE(layout.unrollGroup(path));
  EXPECT_EQ(layout.rolledUpGroups(), (std::vector<GroupPath>{GroupPath{}}));
  EXPECT_EQ(layout.revision(), start + 3);
  EXPECT_FALSE(layout.unrollGroup(path));
  EXPECT_EQ(layout.revision(), start + 3);

  const std::unique_ptr<Layout> copy = layout.clone("Copy");
  // clone returns the base type; the copy has the concrete kind of its source, which is what makes
  // the static_cast valid here.
  EXPECT_EQ(static_cast<GanttLayout&>(*copy).rolledUpGroups(), layout.rolledUpGroups());
}

} // namespace
} // namespace tvx
