/*
 * Tests the list of sort keys and the search that picks fields for it. Keys are stored with the
 * least significant first, but rows are shown with the primary key on top, so row 0 is the last
 * stored key. Adding puts a key on top, and remove and move take row numbers and return the row to
 * select next. Fields are named by their position in the list given to the constructor.
 */
#include "tvx/ui/wx/dialogs/sort_keys.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/data_tag_shorthands.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

using tvx::testing::plain;

// Positions 1 and 3 share a label but not a tag, which shows whether code goes by field or by
// label.
std::vector<SortField> sort_test_fields() {
  return {
      {plain(ActivityDataTarget::Id), "Activity ID"},
      {plain(ActivityDataTarget::Description), "Activity Name"},
      {plain(ActivityDataTarget::OriginalDuration), "Original Duration"},
      // A user field named like a built-in one.
      {plain(ActivityDataTarget::ActualDuration), "Activity Name"},
  };
}

TEST(SortKeysFilterTest, EveryTokenInAnyOrderAndCase) {
  const auto fields = sort_test_fields();
  struct Case {
    const char* search;
    std::vector<std::size_t> kept;
  };
  // The search is split at white space, and each piece must occur somewhere in the label. "dur
  // orig" finds "Original Duration" in spite of the order and the double space. Results are
  // positions in the full list, and a blank search keeps them all.
  const Case cases[] = {
      {"", {0, 1, 2, 3}},        {" \t\r\n ", {0, 1, 2, 3}}, {"name", {1, 3}},
      {"NAME activity", {1, 3}}, {"dur  orig", {2}},          {"activity id", {0}},
      {"nothing", {}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(filter_sort_fields(fields, test.search), test.kept) << test.search;
  }
}

TEST(SortKeyListTest, AddsAsThePrimaryKeyAndShowsTheLastKeyFirst) {
  SortKeyList list(sort_test_fields(), {});
  EXPECT_TRUE(list.rows().empty());
  EXPECT_FALSE(list.canRemove(std::nullopt));
  EXPECT_FALSE(list.canMoveUp(std::nullopt));
  // The first argument is the field's position, the second the direction: 0 for ascending, 1 for
  // descending.
  list.add(0, 0);
  ASSERT_EQ(list.rows().size(), 1u);
  EXPECT_EQ(list.rows()[0].rank, "Primarily by");
  // The only key left can't be removed, so a list that has keys never becomes empty through
  // remove.
  EXPECT_FALSE(list.canRemove(0));
  list.add(2, 1);
  const auto rows = list.rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].rank, "Primarily by");
  EXPECT_EQ(rows[0].label, "Original Duration");
  EXPECT_EQ(rows[0].direction, "Descending");
  EXPECT_EQ(rows[1].rank, "then by");
  EXPECT_EQ(rows[1].label, "Activity ID");
  EXPECT_EQ(rows[1].direction, "Ascending");
  // Stored least significant first.
  EXPECT_EQ(list.keys(), (std::vector<SortColumn>{{plain(ActivityDataTarget::Id), 0},
                                                  {plain(ActivityDataTarget::OriginalDuration), 1}}));
  // A field already in the list may be added again; it gets a second row and the older one stays.
  list.add(0, 0);
  EXPECT_EQ(list.rowCount(), 3u);
  EXPECT_EQ(list.rows()[0].label, "Activity ID");
  EXPECT_EQ(list.rows()[2].label, "Activity ID");
}

TEST(SortKeyListTest, TwoFieldsOfOneLabelStayApart) {
  SortKeyList list(sort_test_fields(), {});
  // Looking the field up by its label would find position 1 for both calls, so the tags are
  // compared.
  list.add(3, 0);
  EXPECT_EQ(list.keys().front().tag, plain(ActivityDataTarget::ActualDuration));
  list.add(1, 0);
  EXPECT_EQ(list.keys().back().tag, plain(ActivityDataTarget::Description));
}

TEST(SortKeyListTest, RemoveAndMoveSelectTheRowTheyName) {
  // Shown from the top, these are Original Duration, Activity Name and Activity ID, the reverse of
  // the stored order.
  const std::vector<SortColumn> stored{{plain(ActivityDataTarget::Id), 0},
                                       {plain(ActivityDataTarget::Description), 0},
                                       {plain(ActivityDataTarget::OriginalDuration), 1}};
  {
    SortKeyList list(sort_test_fields(), stored);
    EXPECT_EQ(list.remove(2), std::optional<std::size_t>(1)); // the last row: the new last row
    EXPECT_EQ(list.rows()[1].label, "Activity Name");
    EXPECT_EQ(list.remove(0), std::optional<std::size_t>(0)); // the row that took its place
    EXPECT_EQ(list.rows()[0].label, "Activity Name");
    EXPECT_EQ(list.remove(0), std::nullopt); // never the last key
    EXPECT_EQ(list.rowCount(), 1u);
  }
  {
    SortKeyList list(sort_test_fields(), stored);
    EXPECT_FALSE(list.canMoveUp(0));
    EXPECT_FALSE(list.canMoveDown(2));
    // Moving the top row up changes nothing and returns the same row. Moving it down returns 1, so
    // the selection follows the key.
    EXPECT_EQ(list.moveUp(0), 0u);
    EXPECT_EQ(list.moveDown(0), 1u);
    EXPECT_EQ(list.rows()[1].label, "Original Duration");
    EXPECT_EQ(list.rows()[0].label, "Activity Name");
    // The rows are now Activity Name, Original Duration, Activity ID; moving the last one up swaps
    // it with Original Duration.
    EXPECT_EQ(list.moveUp(2), 1u);
    EXPECT_EQ(list.rows()[1].label, "Activity ID");
    EXPECT_EQ(list.rows()[2].label, "Original Duration");
  }
}

TEST(SortKeyListTest, TheLayoutsFieldsAreSortableAndLabelled) {
  Project project;
  GanttLayout layout(generate_uuid(), "Layout");
  // The layout gets its storepoint before its fields are read. Only non-empty labels are asked
  // for, so new fields don't break the test.
  layout.setStorepoint(project.createStorepoint("Current", true));
  const auto fields = sortable_fields(layout);
  ASSERT_FALSE(fields.empty());
  for (const SortField& field : fields) {
    EXPECT_FALSE(field.label.empty());
  }
}

} // namespace
} // namespace tvx::ui::wx
