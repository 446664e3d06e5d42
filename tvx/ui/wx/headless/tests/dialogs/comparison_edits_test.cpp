/*
 * Drives ComparisonEdits, the working copy behind the list of compared storepoints, and
 * apply_comparison_edits, which writes such a copy back to a GanttLayout. The fixture supplies one
 * project with three storepoints and a layout that shows the newest. A test builds edits from
 * project and layout, changes them by index, and reads the result from the edits or, after
 * applying, from the layout. Indices refer to the current order, so each add, move or remove
 * changes what the next index means.
 */
#include "tvx/ui/wx/dialogs/comparison_edits.hpp"
#include "tvx/ui/wx/dialogs/storepoint_dialog_rules.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

// The layout shows "Current" (created last); "Old" and "Middle" are not
// compared yet.
class ComparisonEditsTest : public ::testing::Test {
protected:
  // The storepoints are created in the order Middle, Old, Current, which differs from their
  // creation times. A candidate list that starts with Old therefore shows ordering by time, not by
  // insertion.
  ComparisonEditsTest() : layout(generate_uuid(), "Gantt") {
    middle = add("Middle", ptime(date(2024, 2, 1)));
    old = add("Old", ptime(date(2024, 1, 1)));
    current = add("Current", ptime(date(2024, 3, 1)));
    layout.setStorepoint(current);
  }
  Storepoint* add(const char* name, ptime created) {
    Storepoint* storepoint = project.createStorepoint(name, true);
    storepoint->setCreationTime(created);
    return storepoint;
  }
  Project project;
  GanttLayout layout;
  Storepoint* middle = nullptr;
  Storepoint* old = nullptr;
  Storepoint* current = nullptr;
};

TEST_F(ComparisonEditsTest, AddTakesPoolColoursAndTheNameAndLeavesTheChoice) {
  ComparisonEdits edits(project, layout);
  ASSERT_EQ(edits.comparisons().size(), 1u);
  EXPECT_TRUE(edits.isActive(0));
  ASSERT_EQ(edits.candidates().size(), 2u);
  EXPECT_EQ(edits.candidates()[0], old);
  EXPECT_EQ(edits.buttonStates(0).remove, false);
  EXPECT_EQ(edits.buttonStates(std::nullopt).clear, false);

  // The expected colours come from the same picker run on a full pool. Two pairs are drawn and
  // dropped, so the first added comparison must get the fill of the third pair and the second that
  // of the fourth.
  std::vector<MaterialSwatch> pool(material_palette.begin(), material_palette.end());
  pick_color_pair(pool);
  pick_color_pair(pool);
  const Color third = pick_color_pair(pool).fill;
  const Color fourth = pick_color_pair(pool).fill;
  // The result is the index of the new comparison, behind the active one at 0. Old then leaves the
  // candidates, so the next add(0) takes Middle.
  EXPECT_EQ(edits.add(0), 1u);
  EXPECT_EQ(edits.comparisons()[1].storepoint, old->getUuid());
  EXPECT_EQ(edits.comparisons()[1].color, third);
  EXPECT_EQ(edits.comparisons()[1].list_name, "Old");
  EXPECT_EQ(edits.add(0), 2u);
  EXPECT_EQ(edits.comparisons()[2].color, fourth);
  EXPECT_TRUE(edits.candidates().empty());
  EXPECT_EQ(edits.add(0), std::nullopt);
  // Every run starts from a full pool.
  ComparisonEdits again(project, layout);
  // Candidate 1 is Middle, yet it gets the third colour: colours follow the order of adding, not
  // the storepoint.
  EXPECT_EQ(again.add(1), 1u);
  EXPECT_EQ(again.comparisons()[1].color, third);
}

TEST_F(ComparisonEditsTest, MovesRemoveAndClear) {
  ComparisonEdits edits(project, layout);
  edits.add(0);
  edits.add(0);
  const ComparisonButtonStates top = edits.buttonStates(0);
  EXPECT_FALSE(top.moveUp);
  EXPECT_TRUE(top.moveDown);
  EXPECT_FALSE(top.remove);
  EXPECT_TRUE(top.clear);
  // At either end a move returns the index it was given. From Current, Old, Middle, moveDown(0)
  // makes Old, Current, Middle, so the active comparison is now at 1.
  EXPECT_EQ(edits.moveUp(0), 0u);
  EXPECT_EQ(edits.moveDown(0), 1u);
  EXPECT_TRUE(edits.isActive(1));
  EXPECT_EQ(edits.moveDown(2), 2u);
  // The active comparison moves but stays.
  EXPECT_FALSE(edits.remove(1));
  EXPECT_FALSE(edits.remove(7));
  // This drops Old, which becomes a candidate again, and leaves Current at 0 and Middle at 1.
  EXPECT_TRUE(edits.remove(0));
  EXPECT_EQ(edits.candidates().size(), 1u);
  edits.setListName(1, "  typed ");
  EXPECT_EQ(edits.comparisons()[1].list_name, "  typed ");
  edits.clear();
  ASSERT_EQ(edits.comparisons().size(), 1u);
  EXPECT_TRUE(edits.isActive(0));
  EXPECT_EQ(edits.candidates().size(), 2u);
}

TEST_F(ComparisonEditsTest, ClearMakesTheKeyComparisonWhenItIsMissing) {
  // The layout still shows Current but its list holds only Old, so row 0 is not the active
  // comparison and may be removed.
  layout.setComparisons({Comparison{old->getUuid(), Color{0.1f, 0.2f, 0.3f, 1.0f}, "Old"}});
  ComparisonEdits edits(project, layout);
  EXPECT_FALSE(edits.isActive(0));
  EXPECT_TRUE(edits.buttonStates(0).remove);
  edits.clear();
  ASSERT_EQ(edits.comparisons().size(), 1u);
  EXPECT_EQ(edits.comparisons()[0], (Comparison{current->getUuid(), comparison_active_color, ""}));
}

TEST_F(ComparisonEditsTest, GoneStorepointShowsEmptyAndStays) {
  ComparisonEdits first(project, layout);
  first.add(0);
  // Applying first puts Current and Old into the layout, so its entry 0 can be reused below. The
  // second entry then gets a fresh uuid that belongs to no storepoint of the project.
  apply_comparison_edits(layout, first);
  ASSERT_TRUE(project.removeStorepoint(old->getUuid()));
  layout.setComparisons({layout.comparisons()[0], Comparison{generate_uuid(), Color{}, "Gone"}});
  ComparisonEdits edits(project, layout);
  ASSERT_EQ(edits.comparisons().size(), 2u);
  EXPECT_EQ(edits.storepointName(0), "Current");
  EXPECT_EQ(edits.storepointName(1), "");
  EXPECT_EQ(edits.storepointLabel(1), "");
}

TEST_F(ComparisonEditsTest, ChoiceAndListNameTheStorepointWithItsCreationTime) {
  ComparisonEdits edits(project, layout);
  ASSERT_EQ(edits.candidates().size(), 2u);
  EXPECT_EQ(edits.candidateLabel(0), storepoint_list_label(*old, layout));
  EXPECT_EQ(edits.candidateLabel(1), storepoint_list_label(*middle, layout));
  EXPECT_NE(edits.candidateLabel(0).find(storepoint_creation_text(layout, old->getCreationTime())), std::string::npos);
  EXPECT_EQ(edits.candidateLabel(2), "");
  EXPECT_EQ(edits.storepointLabel(0), storepoint_list_label(*current, layout));
}

TEST_F(ComparisonEditsTest, OkWritesListFormattingAndMatchByAndCountsRevisions) {
  ComparisonEdits edits(project, layout);
  // Candidate 1 is Middle. Moving it above Current gives an order that a plain add would not, so
  // the comparison below also checks that order is written.
  edits.add(1);
  edits.moveUp(1);
  edits.matchBy = 1;
  edits.rowFormatting = ComparisonBackground{0.3f};
  const std::int32_t before = layout.revision();
  apply_comparison_edits(layout, edits);
  EXPECT_EQ(layout.comparisons(), edits.comparisons());
  EXPECT_EQ(layout.matchBy(), 1);
  EXPECT_EQ(layout.row_formatting, ComparisonRowFormatting(ComparisonBackground{0.3f}));
  EXPECT_GE(layout.revision(), before + 2);
  ASSERT_NE(layout.getActiveComparison(), nullptr);
  // An unchanged OK still counts.
  const std::int32_t after = layout.revision();
  apply_comparison_edits(layout, ComparisonEdits(project, layout));
  EXPECT_GT(layout.revision(), after);
  EXPECT_EQ(layout.comparisons(), edits.comparisons());
}

} // namespace
} // namespace tvx::ui::wx
