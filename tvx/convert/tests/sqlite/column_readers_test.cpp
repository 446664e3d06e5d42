#include "tvx/convert/sqlite/column_readers.hpp"

#include "tvx/convert/sqlite/sqlite_database.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace tvx {
namespace {

class ColumnReaders : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(db_.execute("CREATE TABLE t (i INTEGER, r REAL, s TEXT, u);"));
  }

  SqliteStatement row(std::string_view values) {
    db_.execute("DELETE FROM t;");
    EXPECT_TRUE(db_.execute(std::string("INSERT INTO t VALUES (") + std::string(values) + ");"));
    SqliteStatement select = db_.prepare("SELECT i, r, s, u FROM t;");
    EXPECT_EQ(select.step(), SqliteStep::Row);
    return select;
  }

  SqliteDatabase db_ = SqliteDatabase::open(":memory:");
};

TEST_F(ColumnReaders, NullGivesEmptyResults) {
  SqliteStatement s = row("NULL, NULL, NULL, NULL");
  for (int column = 0; column < 4; ++column) {
    EXPECT_FALSE(column_text(s, column));
    EXPECT_FALSE(column_int(s, column));
    EXPECT_FALSE(column_double(s, column));
  }
}

TEST_F(ColumnReaders, NullOnlyForNull) {
  SqliteStatement s = row("0, 1.5, '', x''");
  for (int column = 0; column < 4; ++column) {
    EXPECT_FALSE(column_null(s, column)) << column;
  }
  // Telling a number from NULL leaves it a number.
  EXPECT_EQ(sqlite3_column_type(s.handle(), 1), SQLITE_FLOAT);
  SqliteStatement nulls = row("NULL, NULL, NULL, NULL");
  for (int column = 0; column < 4; ++column) {
    EXPECT_TRUE(column_null(nulls, column)) << column;
  }
  EXPECT_TRUE(column_null(nullptr, 0));
}

TEST_F(ColumnReaders, PresentValues) {
  SqliteStatement s = row("0, 0.0, 'x', ''");
  EXPECT_TRUE(column_present(s, 0));
  EXPECT_TRUE(column_present(s, 1));
  EXPECT_TRUE(column_present(s, 2));
  EXPECT_FALSE(column_present(s, 3));
  SqliteStatement nulls = row("NULL, NULL, NULL, x''");
  for (int column = 0; column < 4; ++column) {
    EXPECT_FALSE(column_present(nulls, column)) << column;
  }
  EXPECT_FALSE(column_present(nullptr, 0));
}

TEST_F(ColumnReaders, ConvertAsSqliteDoes) {
  SqliteStatement s = row("'12', '7.5', 'abc', ''");
  EXPECT_EQ(column_int(s, 0), 12);
  EXPECT_EQ(column_text(s, 0), "12");
  EXPECT_EQ(column_double(s, 1), 7.5);
  EXPECT_EQ(column_int(s, 1), 7);
  EXPECT_EQ(column_int(s, 2), 0);
  EXPECT_EQ(column_text(s, 2), "abc");
  // An empty text is a value, not NULL.
  EXPECT_EQ(column_text(s, 3), "");
}

TEST_F(ColumnReaders, IntegersOutside32BitsAreNotWrapped) {
  SqliteStatement s = row("4294967297, 1e20, '-2147483648', 2147483647");
  EXPECT_FALSE(column_int(s, 0));
  EXPECT_FALSE(column_int(s, 1));
  EXPECT_EQ(column_int(s, 2), -2147483648);
  EXPECT_EQ(column_int(s, 3), 2147483647);
}

TEST_F(ColumnReaders, TextKeepsEmbeddedBytes) {
  SqliteStatement s = row("NULL, NULL, 'a' || char(0) || 'b', NULL");
  EXPECT_EQ(column_text(s, 2), std::string_view("a\0b", 3));
}

} // namespace
} // namespace tvx
