/*
 * Checks that one compile-time column list gives both the SELECT text and the index a column is
 * read by, which keeps query and reads in the same order.
 */
#include "tvx/convert/sqlite/select_columns.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

constexpr SelectColumns columns{"task_id", "proj_id", "task_code"};

TEST(SelectColumns, PositionsFollowTheList) {
  static_assert(columns.position("task_id") == 0);
  static_assert(columns.position("task_code") == 2);
  EXPECT_EQ(columns.names.size(), 3u);
}

TEST(SelectColumns, QueryNamesTheColumnsInListOrder) {
  EXPECT_EQ(select_query(columns, "TASK WHERE proj_id=?"),
            "SELECT task_id, proj_id, task_code FROM TASK WHERE proj_id=?;");
}

} // namespace
} // namespace tvx
