/*
 * Checks the functions that fill two chart submenus, one listing the columns that cells can be
 * copied to and one listing the group levels to collapse to. Each test works on a bare wxMenu and
 * a layout taken from an in-memory project, with no window opened. The menus are filled repeatedly
 * with changed input, and item pointers are compared to tell an item that was kept from one that
 * was recreated.
 */
#include "tvx/app/chart/layout_submenus.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/data_tag_shorthands.hpp"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <memory>

namespace cmd = tvx::app::cmd;

namespace {

using tvx::ActivityDataTarget;
using tvx::testing::plain;

// A project with one storepoint and its Gantt layout, columns set per test.
class LayoutSubmenusTest : public ::testing::Test {
protected:
  // The column set mixes targets that can be offered with ones that cannot: a computed early date,
  // a variance, another storepoint's date and a blank. Two labels contain a line break, which
  // matters for the menu text. The layout pointer is borrowed from the project, which has to
  // outlive it.
  void SetUp() override {
    storepoint = project.createStorepoint("Planned", true);
    project.addDefaultLayoutIfNecessary();
    layout = dynamic_cast<tvx::GanttLayout*>(project.layouts().front().get());
    ASSERT_NE(layout, nullptr);
    layout->setStorepoint(storepoint);
    tvx::GanttColumns columns;
    columns.setColumns({
        {plain(ActivityDataTarget::Id), "ID", 60},
        {plain(ActivityDataTarget::Description), "Activity\nName", 200},
        {plain(ActivityDataTarget::OriginalDuration), "Dur", 50},
        {plain(ActivityDataTarget::ActualStart), "Actual\nStart", 80},
        {plain(ActivityDataTarget::ActualFinish), "Actual Finish", 80},
        {plain(ActivityDataTarget::EarlyStart), "Early Start", 80},
        {tvx::Variance{tvx::ActivityDataTag{ActivityDataTarget::ActualFinish}}, "Var", 80},
        {tvx::AlternativeStorepointActivityDataTag{tvx::ActivityDataTag{ActivityDataTarget::ActualFinish}, false},
         "Baseline Finish", 80},
        {tvx::Blank{}, "", 20},
    });
    layout->setColumns(columns);
  }
  // Keeps the order in which the targets are returned, so the expected lists also check that they
  // follow the layout's column order.
  std::vector<std::string> targetLabels(const std::optional<tvx::ColumnDataTag>& focused) const {
    std::vector<std::string> labels;
    for (const tvx::Column& column : tvx::app::copy_cells_to_targets(*layout, focused)) {
      labels.push_back(column.label);
    }
    return labels;
  }
  // The level refers to its code by uuid, not by name. Asking for the same name again reuses the
  // existing code, so a level built later for Phase points to the same one.
  tvx::GroupLevel codeLevel(const std::string& name) {
    tvx::GroupLevel level;
    level.tag = tvx::CodeAssignmentTag{storepoint->codeByNameOrNew(name)->uuid()};
    return level;
  }

  tvx::Project project;
  tvx::Storepoint* storepoint = nullptr;
  tvx::GanttLayout* layout = nullptr;
};

TEST_F(LayoutSubmenusTest, CopyCellsToOffersEditableColumnsOfTheSameKindOrText) {
  // With no focused column, or a blank one, there is nothing to copy and the list is empty.
  EXPECT_TRUE(targetLabels(std::nullopt).empty());
  EXPECT_TRUE(targetLabels(tvx::ColumnDataTag{tvx::Blank{}}).empty());
  // A date: the other editable date and the text columns, never itself,
  // a variance or another storepoint's column.
  EXPECT_EQ(targetLabels(plain(ActivityDataTarget::ActualStart)),
            (std::vector<std::string>{"ID", "Activity\nName", "Actual Finish"}));
  // A number only into text columns.
  EXPECT_EQ(targetLabels(plain(ActivityDataTarget::OriginalDuration)),
            (std::vector<std::string>{"ID", "Activity\nName"}));
  // The description is itself one of the two text columns, so leaving it out as its own target
  // leaves ID alone.
  EXPECT_EQ(targetLabels(plain(ActivityDataTarget::Description)), (std::vector<std::string>{"ID"}));
}

TEST_F(LayoutSubmenusTest, CopyCellsToMenuIsRebuiltOnlyWhenTheListChanges) {
  wxMenu menu;
  // The returned columns describe what the menu now shows and must be passed to the next call,
  // which compares them with the new list. The first call passes an empty list, matching the empty
  // menu.
  std::vector<tvx::Column> kept =
      tvx::app::populate_copy_cells_to_menu(menu, *layout, plain(ActivityDataTarget::ActualStart), {});
  ASSERT_EQ(menu.GetMenuItemCount(), 3U);
  EXPECT_EQ(menu.FindItemByPosition(0)->GetId(), 76);
  EXPECT_EQ(menu.FindItemByPosition(1)->GetId(), 77);
  // The column label has a line break between the words; the menu item shows a space instead.
  EXPECT_EQ(menu.FindItemByPosition(1)->GetItemLabelText(), "Activity Name");
  EXPECT_FALSE(menu.FindItemByPosition(1)->GetHelp().empty());
  wxMenuItem* first = menu.FindItemByPosition(0);
  kept = tvx::app::populate_copy_cells_to_menu(menu, *layout, plain(ActivityDataTarget::ActualFinish), kept);
  // Actual Finish offers Actual Start in its place: rebuilt.
  ASSERT_EQ(menu.GetMenuItemCount(), 3U);
  EXPECT_EQ(menu.FindItemByPosition(2)->GetItemLabelText(), "Actual Start");
  // Taken after the rebuild, so that the next call, made with the same focused column, can be seen
  // to leave the very same item in place.
  first = menu.FindItemByPosition(0);
  kept = tvx::app::populate_copy_cells_to_menu(menu, *layout, plain(ActivityDataTarget::ActualFinish), kept);
  EXPECT_EQ(menu.FindItemByPosition(0), first);
  // Losing the focused column empties both the menu and the remembered list, so the two stay in
  // step.
  kept = tvx::app::populate_copy_cells_to_menu(menu, *layout, std::nullopt, kept);
  EXPECT_TRUE(kept.empty());
  EXPECT_EQ(menu.GetMenuItemCount(), 0U);
}

TEST_F(LayoutSubmenusTest, CollapseToListsCodeLevelsByLevelIndex) {
  std::vector<tvx::GroupLevel> levels{codeLevel("Area"), codeLevel("Phase"), codeLevel("Responsibility")};
  wxMenu menu;
  tvx::app::populate_collapse_to_menu(menu, levels, *layout);
  ASSERT_EQ(menu.GetMenuItemCount(), 3U);
  // The id of an entry is the first id plus the index of its level, here 0, 1 and 2, which lets a
  // chosen id be turned back into a level.
  EXPECT_EQ(tvx::app::collapse_to_entries(levels, *layout),
            (std::vector<tvx::app::CollapseToEntry>{{cmd::ViewCollapseToFirst, "Area"},
                                                     {cmd::ViewCollapseToFirst + 1, "Phase"},
                                                     {cmd::ViewCollapseToFirst + 2, "Responsibility"}}));
  wxMenuItem* area = menu.FindItemByPosition(0);

  // Renaming a code relabels its item in place.
  std::vector<tvx::ActivityCode> codes = storepoint->activityCodes();
  for (tvx::ActivityCode& code : codes) {
    if (code.name() == "Area") {
      code.setName("Zone");
    }
  }
  storepoint->replaceActivityCodes(codes);
  // Dropping Responsibility makes one call do two things: relabel the first item and remove the
  // third, going from 3 items to 2.
  levels.pop_back();
  tvx::app::populate_collapse_to_menu(menu, levels, *layout);
  ASSERT_EQ(menu.GetMenuItemCount(), 2U);
  EXPECT_EQ(menu.FindItemByPosition(0), area);
  EXPECT_EQ(area->GetItemLabelText(), "Zone");
  EXPECT_EQ(menu.FindItemByPosition(1)->GetId(), cmd::ViewCollapseToFirst + 1);

  // A level that is no code, and a code the storepoint lacks, get no item;
  // the later level keeps its index in its id.
  tvx::GroupLevel other;
  other.tag = tvx::ActivityDataTag{ActivityDataTarget::Description};
  tvx::GroupLevel unknown;
  // An arbitrary uuid that belongs to none of the storepoint's codes.
  unknown.tag = tvx::CodeAssignmentTag{boost::uuids::uuid{{1}}};
  levels = {other, unknown, codeLevel("Phase")};
  tvx::app::populate_collapse_to_menu(menu, levels, *layout);
  ASSERT_EQ(menu.GetMenuItemCount(), 1U);
  // Phase is the sole item, at position 0, but its level has index 2, so its id is the first id
  // plus 2. Numbering by position would collapse to the wrong level.
  EXPECT_EQ(menu.FindItemByPosition(0)->GetId(), cmd::ViewCollapseToFirst + 2);
  EXPECT_EQ(menu.FindItemByPosition(0)->GetItemLabelText(), "Phase");
}

} // namespace
