/*
 * Runs the menu of a group heading against a small project and checks its entries, their enabling
 * and what each command does to the layout or the selection. The fixture creates two activity
 * codes, assigns their values to five activities and builds a two-level group tree; tests then
 * name a group by its path of positions. Menu inputs are computed from the layout and tree at the
 * time of the call, while commands change the layout or selection that the fixture shares. Two
 * further subjects stand apart from the fixture: shortening long filter names and the relationship
 * menu.
 */
#include "tvx/app/chart/chart_group_menus.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using boost::uuids::uuid;

// Phase P1 holds areas A1 (activities A, B) and A2 (C); phase P2 holds
// area A1 (D) and a group without an area (E).
class GroupHeadingMenu : public ::testing::Test {
protected:
  GroupHeadingMenu() : storepoint(*project.createStorepoint("S", true)), layout(tvx::generate_uuid(), "Gantt") {
    // The order matters: add reads phase, area and valueIds, so both codes must exist before the
    // activities, and the tree can be built only once the codes are assigned.
    phase = addCode("Phase", {"P1", "P2"});
    area = addCode("Area", {"A1", "A2"});
    std::vector<const tvx::Activity*> activities{add("A", "P1", "A1"), add("B", "P1", "A1"), add("C", "P1", "A2"),
                                                 add("D", "P2", "A1"), add("E", "P2", "")};
    tree = tvx::build_group_tree(activities, std::vector<tvx::GroupLevel>{level(phase), level(area)}, &project,
                                 nullptr, &storepoint);
    selection.setStorepoint(&storepoint);
  }

  // Value names must be unique across both codes, because valueIds is keyed by the name alone and
  // a repeated name would replace the earlier id.
  uuid addCode(const std::string& name, const std::vector<std::string>& values) {
    tvx::ActivityCode code(name, tvx::generate_uuid());
    for (const std::string& value : values) {
      const uuid id = tvx::generate_uuid();
      code.addValue(tvx::ActivityCodeValue(value, id));
      valueIds[value] = id;
    }
    // The id is copied before the code is moved into the storepoint, since the moved-from object
    // should not be read afterwards.
    const uuid codeId = code.uuid();
    storepoint.addActivityCode(std::move(code));
    return codeId;
  }
  const tvx::Activity* add(const std::string& id, const std::string& p, const std::string& a) {
    const tvx::Activity* activity = storepoint.createActivity(tvx::Activity(id, &storepoint));
    // The lookup uses operator[], which would insert an entry for an unknown name, so p and a must
    // be names passed to addCode. EXPECT is used because ASSERT cannot return from a function that
    // has a result.
    EXPECT_TRUE(storepoint.assignCode(activity->getUuid(), phase, valueIds[p]));
    // An empty area leaves the code unassigned, which puts E into the group without an area.
    if (!a.empty()) {
      EXPECT_TRUE(storepoint.assignCode(activity->getUuid(), area, valueIds[a]));
    }
    return activity;
  }
  static tvx::GroupLevel level(const uuid& code) {
    return tvx::GroupLevel{tvx::ActivityDataTag{tvx::CodeAssignmentTag{code}}, {}, {}, {}, 1};
  }
  // The path through the subgroups at the positions.
  tvx::GroupPath pathOf(std::initializer_list<std::size_t> positions) const {
    tvx::GroupPath path;
    const tvx::GroupNode* node = &tree;
    // Each step descends one level and appends that group's entry, so {0, 0} gives P1 and then its
    // area A1. at() throws for a position outside the subgroups, so a wrong path ends the test
    // instead of reading past the end.
    for (const std::size_t position : positions) {
      node = &node->subgroups.at(position);
      path.push_back(tvx::group_path_entry(*node));
    }
    return path;
  }
  tvx::app::GroupHeadingMenuInputs inputsOf(const tvx::GroupPath& path, const std::string& name = "P1") const {
    return tvx::app::group_heading_menu_inputs(layout, tree, path, name);
  }
  // The name is not derived from the path: run(105, pathOf({1})) still passes "P1". Tests whose
  // result depends on the name must give it. The tests expect 0x14 after a change to the layout,
  // 0x10 after a new selection and 0 when nothing was done.
  std::int32_t run(int id, const tvx::GroupPath& path, const std::string& name = "P1") {
    return tvx::app::run_group_heading_command(id, layout, tree, path, name, selection);
  }
  std::vector<std::string> selectedIds() const {
    std::vector<std::string> ids;
    for (const tvx::Activity* activity : selection.orderedMembers()) {
      ids.push_back(activity->getId());
    }
    return ids;
  }

  // The project comes first because storepoint is a reference into it, bound in the constructor.
  // The selection comes last and is therefore destroyed before the storepoint it was given.
  tvx::Project project;
  tvx::Storepoint& storepoint;
  tvx::GanttLayout layout;
  uuid phase;
  uuid area;
  std::map<std::string, uuid> valueIds;
  tvx::GroupNode tree;
  tvx::ActivitySelection selection;
};

TEST_F(GroupHeadingMenu, ListsItsEntriesWithTheLevelIdsOfTheGroupsDepth) {
  // The path has one entry, which yields the level ids 1107 and 1208; depth 3 below yields 1109
  // and 1210, one more for each level. Entries 101 and 106 show the name passed in, with its
  // ampersand doubled, while 107 shows the value behind the group's key, 'P1'.
  const std::string expected = "101 normal \"Collapse 'R&&D' Group\" \"\"\n"
                               "102 normal \"Collapse Subgroups\" \"\"\n"
                               "103 normal \"Expand Subgroups\" \"\" disabled\n"
                               "104 normal \"Collapse Sibling Groups\" \"\"\n"
                               "----\n"
                               "105 normal \"Select Group Activities\" \"\"\n"
                               "----\n"
                               "1107 normal \"Collapse Level Groups\" \"\"\n"
                               "1208 normal \"Expand Level Groups\" \"\"\n"
                               "----\n"
                               "1106 submenu \"Collapse To\" \"\"\n"
                               "  (filled by the view)\n"
                               "1309 normal \"Expand All\" \"\"\n"
                               "----\n"
                               "1096 submenu \"Quick Filter\" \"\"\n"
                               "  106 normal \"This 'R&&D' Group\" \"\"\n"
                               "  107 normal \"All 'P1' Groups\" \"\"\n";
  EXPECT_EQ(dump_chart_menu(tvx::app::group_heading_menu(inputsOf(pathOf({0}), "R&D"))), expected);
  // Depth 3 offers the third level's ids.
  tvx::app::GroupHeadingMenuInputs deep;
  deep.depth = 3;
  deep.name = "Deep";
  const tvx::app::ChartMenu menu = tvx::app::group_heading_menu(deep);
  const std::string dump = dump_chart_menu(menu);
  EXPECT_NE(dump.find("1109 normal \"Collapse Level Groups\""), std::string::npos);
  EXPECT_NE(dump.find("1210 normal \"Expand Level Groups\""), std::string::npos);
  // A key that is no code value: the group's name.
  EXPECT_NE(dump.find("107 normal \"All 'Deep' Groups\""), std::string::npos);
  // Not found in the tree: no subgroups to collapse.
  EXPECT_FALSE(menu.isEnabled(102));
}

TEST_F(GroupHeadingMenu, TheFirstEntryExpandsACollapsedGroupAndTwoChoicesRestoreTheLayout) {
  const tvx::GroupPath p1 = pathOf({0});
  const std::vector<tvx::GroupPath> before = layout.rolledUpGroups();
  EXPECT_EQ(run(101, p1), 0x14);
  EXPECT_TRUE(layout.isGroupRolledUp(p1));
  // The label depends on the layout's current state, so the inputs are computed anew after each
  // run.
  EXPECT_EQ(tvx::app::group_heading_menu(inputsOf(p1)).rows.front().label, std::string("Expand 'P1' Group"));
  EXPECT_EQ(run(101, p1), 0x14);
  EXPECT_EQ(layout.rolledUpGroups(), before);
  EXPECT_EQ(tvx::app::group_heading_menu(inputsOf(p1)).rows.front().label, std::string("Collapse 'P1' Group"));
}

TEST_F(GroupHeadingMenu, CollapseAndExpandSubgroupsAreEnabledByWhatIsRolledUpBelow) {
  const tvx::GroupPath p1 = pathOf({0});
  // Nothing is rolled up yet, so P1's two areas can be collapsed but there is nothing to expand.
  tvx::app::GroupHeadingMenuInputs inputs = inputsOf(p1);
  EXPECT_TRUE(inputs.canCollapseSubgroups);
  EXPECT_FALSE(inputs.canExpandSubgroups);
  // Both subgroups rolled up: nothing left to collapse.
  EXPECT_EQ(run(102, p1), 0x14);
  // The earlier inputs still describe the state before the command and would show the old
  // enabling.
  inputs = inputsOf(p1);
  EXPECT_FALSE(tvx::app::group_heading_menu(inputs).isEnabled(102));
  EXPECT_TRUE(tvx::app::group_heading_menu(inputs).isEnabled(103));
  EXPECT_EQ(run(103, p1), 0x14);
  EXPECT_TRUE(layout.rolledUpGroups().empty());
  // Collapsing the siblings of P1 rolls up P2 only.
  EXPECT_EQ(run(104, p1), 0x14);
  EXPECT_EQ(layout.rolledUpGroups(), std::vector<tvx::GroupPath>{pathOf({1})});
}

TEST_F(GroupHeadingMenu, SelectGroupActivitiesTakesOwnActivitiesBeforeSubgroupsAndKeepsAFocusAmongThem) {
  tvx::Activity* c = storepoint.findActivityById("C");
  // C lies in P1 and D in P2. Selecting P1 must therefore drop D and keep C focused, even though C
  // comes last in the new selection.
  selection.setFocused(c);
  selection.add(storepoint.findActivityById("D"));
  EXPECT_EQ(run(105, pathOf({0})), 0x10);
  EXPECT_EQ(selectedIds(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(selection.focused(), c);
  // P2: D of its area A1, then E of its group without an area. The focus
  // (C) is not among them: the selection's rule gives it to a member.
  EXPECT_EQ(run(105, pathOf({1})), 0x10);
  EXPECT_EQ(selectedIds(), (std::vector<std::string>{"D", "E"}));
  // ASSERT stops here on a null focus, before the pointer is passed to contains.
  ASSERT_NE(selection.focused(), nullptr);
  EXPECT_TRUE(selection.contains(selection.focused()));
}

TEST_F(GroupHeadingMenu, AGroupMissingFromTheTreeDisablesCollapseSubgroupsAndSelectsNothing) {
  tvx::GroupPath gone = pathOf({0});
  // Replacing the key gives a path of the right length that matches no group in the tree.
  gone.front().key = tvx::IndirectData(std::string("gone"));
  selection.add(storepoint.findActivityById("A"));
  EXPECT_FALSE(tvx::app::group_heading_menu(inputsOf(gone)).isEnabled(102));
  // The command returns 0 and leaves the earlier selection of A as it was, rather than clearing
  // it.
  EXPECT_EQ(run(105, gone), 0);
  EXPECT_EQ(selectedIds(), std::vector<std::string>{"A"});
}

TEST_F(GroupHeadingMenu, TheQuickFiltersNameTheGroup) {
  const tvx::GroupPath a1 = pathOf({0, 0});
  // Command 106 names its filter after the whole path, "P1 > A1", and 107 after the single value,
  // "A1". The filters are listed in the order in which they were added.
  EXPECT_EQ(run(106, a1), 0x14);
  EXPECT_EQ(run(107, a1, "A1"), 0x14);
  const auto quick = layout.getQuickFilters();
  ASSERT_EQ(quick.size(), 2u);
  EXPECT_EQ(quick[0].filter->getName(), "P1 > A1");
  EXPECT_EQ(quick[1].filter->getName(), "A1");
}

TEST(GroupKeyFilterName, KeepsSixtyCharactersAndShortensLongerNames) {
  const std::string sixty(60, 'x');
  // The 70 characters are ten 'a' followed by sixty 'x'. The end of the name is kept, so all ten
  // 'a' give way to "..." and the result has 63 characters.
  const std::string seventy = std::string(10, 'a') + sixty;
  EXPECT_EQ(tvx::app::group_key_filter_name(sixty), sixty);
  EXPECT_EQ(tvx::app::group_key_filter_name(seventy), "..." + sixty);
}

TEST(RelationshipMenu, NamesOneRelationshipsEndsAndOffersTwoEntriesForSeveral) {
  tvx::Storepoint storepoint("S", tvx::BaseUnit::Days, nullptr);
  tvx::Activity* a = storepoint.createActivity(tvx::Activity("A100", &storepoint));
  tvx::Activity* b = storepoint.createActivity(tvx::Activity("A200", &storepoint));
  tvx::Activity* rd = storepoint.createActivity(tvx::Activity("R&D", &storepoint));
  // A single relationship names both ends and also offers the lag entry (33); with two, the labels
  // turn plural without ids and the lag entry is gone. An empty list gives a menu without rows.
  const std::vector<tvx::Relationship> one{tvx::Relationship(a, b)};
  EXPECT_EQ(dump_chart_menu(tvx::app::relationship_menu(one)),
            "31 normal \"Edit Relationship (A100 to A200)...\" \"\"\n"
            "32 normal \"Delete Relationship (A100 to A200)\" \"\"\n"
            "33 normal \"Lag (A100 to A200) to date...\" \"\"\n");
  const std::vector<tvx::Relationship> two{tvx::Relationship(a, b), tvx::Relationship(rd, b)};
  EXPECT_EQ(dump_chart_menu(tvx::app::relationship_menu(two)),
            "31 normal \"Edit Relationships...\" \"\"\n"
            "32 normal \"Delete Relationships\" \"\"\n");
  const std::vector<tvx::Relationship> literal{tvx::Relationship(rd, a)};
  EXPECT_EQ(tvx::app::relationship_menu(literal).rows.front().label, std::string("Edit Relationship (R&&D to A100)..."));
  EXPECT_TRUE(tvx::app::relationship_menu({}).rows.empty());
}

} // namespace
