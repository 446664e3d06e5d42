/*
 * Checks the readers that turn a column of the current SQLite row into text, an integer, a double
 * or a presence flag. A fixture puts one row into a table whose four columns have different
 * affinities, so the same literal can be stored as different types. Single cases pin down NULL,
 * empty values, range and embedded zero bytes. Two broader tests compare readers with a reference
 * taken from a separately fetched row, because reading a value can convert it inside its
 * statement.
 */
#include "tvx/convert/sqlite/column_readers.hpp"

#include "tvx/convert/sqlite/sqlite_database.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace tvx {
namespace {

// The columns have integer, real, text and no declared type. SQLite converts a value on insertion
// by this affinity, so '12' is stored as a number in `i` but stays text in `u`.
class ColumnReaders : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(db_.execute("CREATE TABLE t (i INTEGER, r REAL, s TEXT, u);"));
  }

  // Replaces the table's only row and returns the statement already standing on it, ready for
  // reading. The checks are EXPECT, since ASSERT cannot be used in a function that returns a
  // value.
  SqliteStatement row(std::string_view values) {
    db_.execute("DELETE FROM t;");
    EXPECT_TRUE(db_.execute(std::string("INSERT INTO t VALUES (") + std::string(values) + ");"));
    SqliteStatement select = db_.prepare("SELECT i, r, s, u FROM t;");
    EXPECT_EQ(select.step(), SqliteStep::Row);
    return select;
  }

  // Opened anew for each test, as the fixture is, so no table or row carries over from one test to
  // the next.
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

// Zero, an empty text and an empty blob are values, so column_null must deny all of them;
// column_present is stricter about the empty ones.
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
  // A missing statement reads as NULL instead of being passed on to SQLite.
  EXPECT_TRUE(column_null(nullptr, 0));
}

// Present means neither NULL nor empty: zeros count, but '' and x'' do not.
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

// The affinity makes '12' an integer and '7.5' a real on insertion. Reading the real as an integer
// drops the fraction and gives 7, and a text without digits gives 0.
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
  // 4294967297 is 2 to the power of 32 plus 1 and would wrap to 1 if merely narrowed. The two
  // limits of the 32-bit range must still be read, the lower one from a text.
  SqliteStatement s = row("4294967297, 1e20, '-2147483648', 2147483647");
  EXPECT_FALSE(column_int(s, 0));
  EXPECT_FALSE(column_int(s, 1));
  EXPECT_EQ(column_int(s, 2), -2147483648);
  EXPECT_EQ(column_int(s, 3), 2147483647);
}

TEST_F(ColumnReaders, TextKeepsEmbeddedBytes) {
  SqliteStatement s = row("NULL, NULL, 'a' || char(0) || 'b', NULL");
  // The length is given as 3 because a view built from the plain literal would end at the zero
  // byte. The reader must likewise take its length from SQLite's byte count.
  EXPECT_EQ(column_text(s, 2), std::string_view("a\0b", 3));
}

// The text as read by asking the type first, the way column_text once did.
std::optional<std::string> text_after_type(sqlite3_stmt* statement, int column) {
  // The type has to be asked before the text is fetched, since SQLite leaves it undefined once a
  // conversion has taken place.
  if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
    return std::nullopt;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // Asked after the text, so that the count belongs to the converted UTF-8 form and not to the
  // stored value.
  const int bytes = sqlite3_column_bytes(statement, column);
  // A null pointer for a value that is not NULL gives an empty string, so it stays distinct from
  // an absent one.
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

TEST_F(ColumnReaders, TextReadsAsWhenTheTypeIsAskedFirst) {
  // Every kind of value in every column affinity, read twice in turn.
  for (const std::string_view value :
       {"NULL", "''", "x''", "zeroblob(0)", "x'00'", "x'41'", "0", "-1", "1.5", "1e300", "'abc'", "'12'", "' 7 '",
        "'a' || char(0) || 'b'", "9223372036854775807"}) {
    // The literal goes into all four columns, so each round covers every affinity with the same
    // value.
    const std::string values = fmt::format("{0}, {0}, {0}, {0}", value);
    SqliteStatement expected = row(values);
    std::vector<std::optional<std::string>> reference;
    for (int column = 0; column < 4; ++column) {
      reference.push_back(text_after_type(expected.handle(), column));
    }
    // A second fetch of the same values, so that column_text meets them unconverted and the
    // reference reads cannot influence it.
    SqliteStatement actual = row(values);
    for (int column = 0; column < 4; ++column) {
      const auto text = column_text(actual, column);
      // The view is copied into a string, so that absent and empty compare as different results.
      EXPECT_EQ(text ? std::optional<std::string>(std::string(*text)) : std::nullopt, reference[column])
          << value << " in column " << column;
      // A number read as text stays a number to later readers.
      EXPECT_EQ(sqlite3_column_type(actual.handle(), column), sqlite3_column_type(expected.handle(), column));
    }
  }
}

// The combined readers must agree with column_present and the plain number readers called
// separately. Flag and value are independent: 2147483648 is present but has no 32-bit value.
TEST_F(ColumnReaders, PresentNumbersReadAsPresentThenTheNumber) {
  for (const std::string_view value :
       {"NULL", "''", "x''", "x'00'", "0", "-1", "1.5", "-0.5", "1e300", "'abc'", "'12'", "' 7 '", "'2.5'",
        "2147483647", "2147483648", "-2147483648", "-2147483649", "9223372036854775807", "-9223372036854775808"}) {
    const std::string values = fmt::format("{0}, {0}, {0}, {0}", value);
    SqliteStatement expected = row(values);
    std::vector<std::pair<bool, std::optional<std::int32_t>>> reference;
    std::vector<std::optional<double>> doubles;
    for (int column = 0; column < 4; ++column) {
      reference.emplace_back(column_present(expected, column), column_int(expected, column));
      doubles.push_back(column_double(expected, column));
    }
    SqliteStatement actual = row(values);
    for (int column = 0; column < 4; ++column) {
      const PresentInt read = column_present_int(actual, column);
      EXPECT_EQ(read.present, reference[column].first) << value << " in column " << column;
      EXPECT_EQ(read.value, reference[column].second) << value << " in column " << column;
    }
    // Fetched once more, so the double readers do not see values already read as integers.
    SqliteStatement again = row(values);
    for (int column = 0; column < 4; ++column) {
      const PresentValue<double> read = column_present_double(again, column);
      EXPECT_EQ(read.present, reference[column].first) << value << " in column " << column;
      EXPECT_EQ(read.value, doubles[column]) << value << " in column " << column;
    }
  }
  // A default-constructed statement has no row, and the combined readers report its columns as not
  // present.
  EXPECT_FALSE(column_present_int(SqliteStatement(), 0).present);
  EXPECT_FALSE(column_present_double(SqliteStatement(), 0).present);
}

} // namespace
} // namespace tvx
