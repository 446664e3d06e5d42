// A kept TASK value read in place reads as SQLite reads the same value from
// the table that serves the kept rows: each reader, for values of every
// kind, against the column SQLite hands over.

#include "tvx/convert/xer/xer_task_field.hpp"

#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/xer/xer_kept_task_table.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace tvx {
namespace {

// What every reader of a field gives, to compare two fields whole.
struct Reading {
  int type = 0;
  std::optional<std::string> text;
  std::optional<std::string> presentText;
  std::optional<std::int32_t> asInt;
  bool intPresent = false;
  std::optional<std::int32_t> presentInt;
  bool doublePresent = false;
  // The bits, so that -0.0 and NaN compare as they are.
  std::optional<std::uint64_t> presentDouble;
  std::int64_t int64 = 0;

  friend bool operator==(const Reading&, const Reading&) = default;
};

std::optional<std::string> owned(std::optional<std::string_view> text) {
  return text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
}

std::uint64_t bits_of(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Each reader called on a fresh field, as the import makes one per read.
template <typename Make>
Reading read_all(Make make) {
  Reading reading;
  reading.type = make().type();
  reading.text = owned(make().text());
  reading.presentText = owned(make().presentText());
  reading.asInt = make().asInt();
  const PresentInt present_int = make().presentInt();
  reading.intPresent = present_int.present;
  reading.presentInt = present_int.value;
  const PresentValue<double> present_double = make().presentDouble();
  reading.doublePresent = present_double.present;
  if (present_double.value) {
    reading.presentDouble = bits_of(*present_double.value);
  }
  reading.int64 = make().int64();
  return reading;
}

void PrintTo(const Reading& reading, std::ostream* out) {
  *out << "type " << reading.type << ", text '" << reading.text.value_or("<none>") << "', int "
       << (reading.asInt ? std::to_string(*reading.asInt) : "<none>") << ", int64 " << reading.int64 << ", double "
       << (reading.presentDouble ? std::to_string(*reading.presentDouble) : "<none>");
}

TEST(XerTaskField, KeptValuesReadAsTheServedTableHandsThemOver) {
  // A value column of each declared type the kept rows know.
  const std::vector<XerColumn> columns = {{"whole", {XerColumnType::Integer, XerColumnConstraint::None}},
                                          {"untyped", {XerColumnType::None, XerColumnConstraint::None}}};
  XerKeptTasks rows;
  rows.columns = columns;
  // Of every kind: texts a number reads from in part, whole and real
  // numbers near the 32-bit and 64-bit edges, texts with blanks, signs,
  // leading zeros, exponents and zero bytes.
  const std::vector<XerKeptTaskValue> integers = {
      {0, XerKeptTaskValue::Kind::Null},
      {0, XerKeptTaskValue::Kind::Integer},
      {-7, XerKeptTaskValue::Kind::Integer},
      {2147483647, XerKeptTaskValue::Kind::Integer},
      {2147483648, XerKeptTaskValue::Kind::Integer},
      {-2147483649, XerKeptTaskValue::Kind::Integer},
      {9223372036854775807, XerKeptTaskValue::Kind::Integer},
      XerKeptTaskValue::of_real(957974.216666667),
      XerKeptTaskValue::of_real(-0.5),
      XerKeptTaskValue::of_real(1e300),
      XerKeptTaskValue::of_real(3e9),
      XerKeptTaskValue::of_real(0.1),
  };
  const std::vector<std::string> texts = {
      "", "0", "100", "-3", "-0", "007", "12.5", "33.33", "1e3", " 5", "5 ", "+4", "x", "12abc", "999999999999999",
      "1000000000000000", "123456789012345678", "9999999999999999999", "0.1", std::string("4\0" "2", 3), "-"};
  for (const XerKeptTaskValue& value : integers) {
    rows.rowids.push_back(static_cast<std::int64_t>(rows.rowids.size()) + 1);
    const std::size_t first = rows.addValues();
    rows.set(first, 0, value);
  }
  for (const std::string& text : texts) {
    rows.rowids.push_back(static_cast<std::int64_t>(rows.rowids.size()) + 1);
    const std::size_t first = rows.addValues();
    rows.set(first, 1, XerKeptTaskValue::of_text(text, rows.texts));
    // The INTEGER column holds the same texts: the served table hands its
    // values over as they are kept.
    rows.set(first, 0, XerKeptTaskValue::of_text(text, rows.texts));
  }

  SqliteDatabase database = SqliteDatabase::open(":memory:", SqliteDurability::Fast);
  ASSERT_TRUE(database.execute("CREATE TABLE TASK (whole INTEGER, untyped);"));
  const XerKeptTasks* served = serve_kept_tasks(database, "TASK", rows);
  ASSERT_NE(served, nullptr);
  ASSERT_EQ(served->rows(), integers.size() + texts.size());
  SqliteStatement query = database.prepare("SELECT whole, untyped, rowid FROM TASK ORDER BY rowid;");
  ASSERT_TRUE(query);
  XerValueConversions conversions(database);
  const std::size_t column_of[] = {0, 1, 0};
  for (std::size_t row = 0; row < served->rows(); ++row) {
    ASSERT_EQ(query.step(), SqliteStep::Row);
    const SqliteRowValues values(query);
    const XerTaskFields stepped(values);
    const XerTaskFields kept(*served, row, column_of, conversions);
    for (int column = 0; column < 2; ++column) {
      SCOPED_TRACE(::testing::Message() << "row " << row << ", column " << column);
      const Reading expected = read_all([&] { return stepped[column]; });
      EXPECT_EQ(read_all([&] { return kept[column]; }), expected);
    }
    EXPECT_EQ(kept.rowid(2), stepped.rowid(2));
  }
  EXPECT_EQ(query.step(), SqliteStep::Done);
  // The conversions leave no statement running: the rows read, their
  // table is dropped and they are freed.
  query.finalize();
  release_kept_tasks(database, "TASK");
  EXPECT_FALSE(is_serving_kept_tasks(database, "TASK"));
  EXPECT_EQ(served->rows(), 0u);
}

} // namespace
} // namespace tvx
