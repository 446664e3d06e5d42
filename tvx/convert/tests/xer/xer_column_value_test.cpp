/*
 * Holds ColumnValue to the behaviour of the general column readers by running both on the same
 * stored values and comparing the results as text. Each comparison prepares two statements of its
 * own, because reading a SQLite column can change how its value is held. A second test covers the
 * cases without a current row.
 */
#include "tvx/convert/xer/xer_column_value.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"

#include "sqlite/stored_value_rows.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {
namespace {

// Every read of a column value against the column reader of the same
// meaning, each on a fresh row of the same values: a reader may convert the
// value it reads (a number read as text keeps its text).
class ColumnValueReads : public testing::StoredValueTable {
protected:
  // Returns a new statement already standing on the first row, so the table must have been filled
  // before. The columns i, r, s and u are numbers 0 to 3, the range the test loops over.
  SqliteStatement row() {
    SqliteStatement select = db_.prepare("SELECT i, r, s, u FROM t;");
    EXPECT_EQ(select.step(), SqliteStep::Row);
    return select;
  }
};

// Treats an empty text like NULL, which gives the general side of the presentText() comparison.
// The view is the one column_text returned and lives no longer than that.
std::optional<std::string_view> present_text(const SqliteStatement& row, int column) {
  const auto text = column_text(row, column);
  if (!text || text->empty()) {
    return std::nullopt;
  }
  return text;
}

TEST_F(ColumnValueReads, ReadAsTheColumnReaders) {
  // Each read, by a column value and by the column readers.
  struct Read {
    std::string_view name;
    // Both sides return a string, so reads with different result types fit into one table and a
    // mismatch prints readably.
    std::function<std::string(const SqliteStatement&, int)> general;
    std::function<std::string(const ColumnValue&)> fast;
  };
  // The reads with a presence flag put it in front of the value as 0 or 1. This keeps a missing
  // value apart from one that is there but could not be read as the wanted type, even if both show
  // the same value.
  const Read reads[] = {
      {"type", [](const SqliteStatement& s, int c) { return std::to_string(sqlite3_column_type(s.handle(), c)); },
       [](const ColumnValue& v) { return std::to_string(v.type()); }},
      {"text", [](const SqliteStatement& s, int c) { return testing::shown(column_text(s, c)); },
       [](const ColumnValue& v) { return testing::shown(v.text()); }},
      {"present text", [](const SqliteStatement& s, int c) { return testing::shown(present_text(s, c)); },
       [](const ColumnValue& v) { return testing::shown(v.presentText()); }},
      {"int", [](const SqliteStatement& s, int c) { return testing::shown(column_int(s, c)); },
       [](const ColumnValue& v) { return testing::shown(v.asInt()); }},
      {"present int",
       [](const SqliteStatement& s, int c) {
         const PresentInt read = column_present_int(s, c);
         return std::to_string(read.present) + testing::shown(read.value);
       },
       [](const ColumnValue& v) {
         const PresentInt read = v.presentInt();
         return std::to_string(read.present) + testing::shown(read.value);
       }},
      {"present double",
       [](const SqliteStatement& s, int c) {
         const PresentValue<double> read = column_present_double(s, c);
         return std::to_string(read.present) + testing::shown(read.value);
       },
       [](const ColumnValue& v) {
         const PresentValue<double> read = v.presentDouble();
         return std::to_string(read.present) + testing::shown(read.value);
       }},
      {"int64", [](const SqliteStatement& s, int c) { return std::to_string(sqlite3_column_int64(s.handle(), c)); },
       [](const ColumnValue& v) { return std::to_string(v.int64()); }},
  };
  for (const std::string_view values : testing::stored_value_rows) {
    fill(values);
    for (int column = 0; column < 4; ++column) {
      // Alone, and after the text was read (a number then holds its text too).
      for (const bool text_first : {false, true}) {
        for (const Read& read : reads) {
          // Two separate statements, so that a conversion made by one side cannot change what the
          // other side sees.
          SqliteStatement general = row();
          SqliteStatement fast = row();
          if (text_first) {
            column_text(general, column);
            // This ColumnValue is a temporary. The one compared below is built afterwards on the
            // same row, so it has to cope with a value whose text was already requested.
            ColumnValue(fast, column).text();
          }
          EXPECT_EQ(read.fast(ColumnValue(fast, column)), read.general(general, column))
              << read.name << " of column " << column << " in (" << values << ")"
              << (text_first ? " after its text" : "");
        }
      }
    }
  }
}

TEST_F(ColumnValueReads, NoRowReadsAsNull) {
  // The table has not been filled in this test, so the first step is already the end and no row is
  // current.
  SqliteStatement done = db_.prepare("SELECT i FROM t;");
  ASSERT_EQ(done.step(), SqliteStep::Done);
  const ColumnValue value(done, 0);
  EXPECT_EQ(value.type(), SQLITE_NULL);
  EXPECT_FALSE(value.text());
  EXPECT_FALSE(value.asInt());
  EXPECT_FALSE(value.presentInt().present);
  EXPECT_FALSE(value.presentDouble().present);
  // A default constructed statement was never prepared, and it must read as NULL just like a
  // finished one.
  const SqliteStatement none;
  const ColumnValue missing(none, 0);
  EXPECT_EQ(missing.type(), SQLITE_NULL);
  EXPECT_FALSE(missing.text());
  // NULL has no integer value, and int64() gives 0 for it, as SQLite does. A caller that must tell
  // it from a stored 0 has to look at the type.
  EXPECT_EQ(missing.int64(), 0);
}

} // namespace
} // namespace tvx
