/*
 * Checks how a field list picks ids for new rows and which row it selects after a deletion.
 */
#include "tvx/ui/wx/widgets/field_list_rules.hpp"

#include <gtest/gtest.h>

#include <set>

namespace tvx::ui::wx {
namespace {

TEST(FieldListRules, FreshIdsSkipTakenIdsAndNeverReuseDeletedOnes) {
  std::set<std::string> rows;
  unsigned counter = 0;
  auto taken = [&](std::string_view id) { return rows.count(std::string(id)) != 0; };
  for (int i = 0; i < 3; ++i) {
    rows.insert(fresh_row_id(counter, taken));
  }
  EXPECT_EQ(rows, (std::set<std::string>{"0", "1", "2"}));
  rows.erase("1");
  // The counter has moved past "1", so the freed id is not handed out again.
  EXPECT_EQ(fresh_row_id(counter, taken), "3");

  // Counter at 4 with an explicit "5": "4", then "6".
  rows = {"0", "1", "2", "3", "5"};
  counter = 4;
  const std::string fourth = fresh_row_id(counter, taken);
  rows.insert(fourth);
  EXPECT_EQ(fourth, "4");
  EXPECT_EQ(fresh_row_id(counter, taken), "6");
}

TEST(FieldListRules, SelectionAfterDeletingTheSelectedRow) {
  // The arguments are the deleted row and the row count before deletion. The result uses the old
  // numbering too: deleting row 1 of 3 gives 2, which becomes row 1 once the deleted row is gone.
  EXPECT_EQ(selection_after_delete(0, 1), std::nullopt);
  EXPECT_EQ(selection_after_delete(2, 3), 1u); // the last: the row before
  EXPECT_EQ(selection_after_delete(1, 3), 2u); // a middle row: the row after
  EXPECT_EQ(selection_after_delete(0, 3), 1u);
}

} // namespace
} // namespace tvx::ui::wx
