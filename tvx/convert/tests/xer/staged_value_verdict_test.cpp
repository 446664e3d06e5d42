#include "tvx/convert/xer/staged_value_verdict.hpp"

#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/testing/log_capture.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
namespace staged_value_verdict_test {

// The verdicts SQL gave before the check judged staged values itself: 0 for
// none, 1 for not a number, 2 for out of range. The judgement must answer
// as they did for every value SQLite can hold, so this is kept as the
// reference.
std::string sql_verdict(std::string_view column, XerValueKind kind) {
  const std::string not_a_number = fmt::format(
      "(typeof({0}) IN ('text', 'blob') AND {0} <> '') OR (typeof({0}) = 'real' AND abs({0}) > 1.7e308)", column);
  const std::string number = fmt::format("typeof({}) IN ('integer', 'real')", column);
  std::string out_of_range = "0";
  switch (kind) {
  case XerValueKind::Id:
    return fmt::format("CASE WHEN ({0} IS NOT NULL AND {0} <> '' AND typeof({0}) <> 'integer') OR "
                       "(typeof({0}) = 'integer' AND ({0} < 0 OR {0} > 2147483647)) THEN 2 ELSE 0 END",
                       column);
  case XerValueKind::Duration:
    out_of_range = fmt::format("{} AND ({} < 0 OR {} > 10000000)", number, column, column);
    break;
  case XerValueKind::SignedDuration:
    out_of_range = fmt::format("{} AND abs({}) > 10000000", number, column);
    break;
  default:
    break;
  }
  return fmt::format("CASE WHEN {} THEN 1 WHEN {} THEN 2 ELSE 0 END", not_a_number, out_of_range);
}

// Field texts as a file may hold them: blanks, signs, exponents, fractions,
// the edges of the 32-bit, 64-bit and duration ranges, overflowing reals,
// words, a NUL; empty and NULL.
const std::vector<std::optional<std::string>> awkward_fields = {
    std::nullopt, "", " ", "0", "-0", "+5", " 12 ", "12 ", "\t7", "1e3", "1E3", "1.5", "-1.5", ".5", "5.", "-1",
    "00012", "2147483647", "2147483648", "-2147483648", "4294967296", "9223372036854775807", "9223372036854775808",
    "-9223372036854775809", "1e308", "1.7e308", "1.8e308", "1e999", "-1e999", "1e-400", "10000000", "10000001",
    "-10000000", "-10000001", "10000000.5", "-10000000.5", "9999999.99", "abc", "0x10", "12abc", "1,5", "nan", "inf",
    "Infinity", std::string("\0", 1), std::string("5\0", 2)};

// Every field staged in columns of each affinity the schema declares, plus
// two blobs, which staging never binds but SQL judged all the same.
SqliteDatabase stage_awkward_values() {
  SqliteDatabase database = SqliteDatabase::open(":memory:");
  EXPECT_TRUE(database.execute("CREATE TABLE awkward (whole INTEGER, fraction REAL, untyped);"));
  SqliteStatement insert = database.prepare("INSERT INTO awkward VALUES (?, ?, ?);");
  for (const auto& field : awkward_fields) {
    for (int parameter = 1; parameter <= 3; ++parameter) {
      if (field) {
        insert.bindText(parameter, *field);
      } else {
        insert.bindNull(parameter);
      }
    }
    EXPECT_EQ(insert.step(), SqliteStep::Done);
    insert.reset();
  }
  for (const std::string_view blob : {std::string_view(), std::string_view("1")}) {
    for (int parameter = 1; parameter <= 3; ++parameter) {
      sqlite3_bind_blob(insert.handle(), parameter, blob.empty() ? "" : blob.data(), static_cast<int>(blob.size()),
                        SQLITE_TRANSIENT);
    }
    EXPECT_EQ(insert.step(), SqliteStep::Done);
    insert.reset();
  }
  return database;
}

struct KindCase {
  XerValueKind kind;
  const char* name;
};

class StagedValueVerdict : public ::testing::TestWithParam<KindCase> {};

TEST_P(StagedValueVerdict, AnswersAsTheSqlVerdictDid) {
  SqliteDatabase database = stage_awkward_values();
  for (const std::string_view column : {"whole", "fraction", "untyped"}) {
    SqliteStatement rows = database.prepare(
        fmt::format("SELECT {0}, typeof({0}), ({1}), rowid FROM awkward;", column, sql_verdict(column, GetParam().kind)));
    ASSERT_TRUE(rows);
    int compared = 0;
    while (rows.step() == SqliteStep::Row) {
      // The judgement reads the value first, as the check does.
      const XerDamage judged = staged_value_damage(rows.handle(), 0, GetParam().kind);
      const int expected = sqlite3_column_int(rows.handle(), 2);
      const auto text = reinterpret_cast<const char*>(sqlite3_column_text(rows.handle(), 0));
      EXPECT_EQ(static_cast<int>(judged), expected)
          << "column " << column << ", row " << sqlite3_column_int64(rows.handle(), 3) << ": "
          << sqlite3_column_text(rows.handle(), 1) << " '" << (text ? text : "NULL") << "'";
      ++compared;
    }
    EXPECT_EQ(compared, static_cast<int>(awkward_fields.size()) + 2) << column;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StagedValueVerdict,
                         ::testing::Values(KindCase{XerValueKind::TypedNumber, "TypedNumber"},
                                           KindCase{XerValueKind::Id, "Id"},
                                           KindCase{XerValueKind::Duration, "Duration"},
                                           KindCase{XerValueKind::SignedDuration, "SignedDuration"}),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// SQL could not take the absolute value of the lowest 64-bit integer and
// stopped the check of the whole table there; the judgement calls it out of
// range like any other number beyond the durations.
TEST(StagedValueVerdictEdges, LowestIntegerIsOutOfRange) {
  SqliteDatabase database = SqliteDatabase::open(":memory:");
  SqliteStatement row = database.prepare("SELECT CAST('-9223372036854775808' AS INTEGER);");
  ASSERT_EQ(row.step(), SqliteStep::Row);
  EXPECT_EQ(staged_value_damage(row.handle(), 0, XerValueKind::SignedDuration), XerDamage::OutOfRange);
  EXPECT_EQ(staged_value_damage(row.handle(), 0, XerValueKind::Duration), XerDamage::OutOfRange);
  EXPECT_EQ(staged_value_damage(row.handle(), 0, XerValueKind::Id), XerDamage::OutOfRange);
  EXPECT_EQ(staged_value_damage(row.handle(), 0, XerValueKind::TypedNumber), XerDamage::None);
}

TEST(StagedValueVerdictEdges, ExpectedTexts) {
  EXPECT_EQ(expected_value_text(XerValueKind::Date, XerDamage::OutOfRange), "a date from 1900 to 2299");
  EXPECT_EQ(expected_value_text(XerValueKind::Id, XerDamage::OutOfRange), "a whole number from 0 to 2147483647");
  EXPECT_EQ(expected_value_text(XerValueKind::Id, XerDamage::NotANumber), "a number");
  EXPECT_EQ(expected_value_text(XerValueKind::Duration, XerDamage::OutOfRange), "a duration from 0 to 10000000 hours");
  EXPECT_EQ(expected_value_text(XerValueKind::SignedDuration, XerDamage::OutOfRange),
            "a duration from -10000000 to 10000000 hours");
  EXPECT_EQ(expected_value_text(XerValueKind::TypedNumber, XerDamage::NotANumber), "a number");
}

// Dates count from the first moment of 1900 to the last of 2299; a time that
// carries past midnight counts on the day it reaches.
TEST(StagedValueVerdictEdges, DatesAtTheEdgesOfTheYears) {
  struct DateCase {
    std::string_view text;
    XerDamage damage;
  };
  const DateCase cases[] = {
      {"1900-01-01 00:00", XerDamage::None},       {"1899-12-31 23:59", XerDamage::OutOfRange},
      {"1899-12-31 23:60", XerDamage::None},       {"2299-12-31 23:59", XerDamage::None},
      {"2299-12-31 23:59:60", XerDamage::OutOfRange}, {"2299-12-31 23:60", XerDamage::OutOfRange},
      {"2300-01-01 00:00", XerDamage::OutOfRange}, {"2023-02-30 08:00", XerDamage::OutOfRange},
      {"", XerDamage::None},                       {"someday", XerDamage::OutOfRange},
  };
  SqliteDatabase database = SqliteDatabase::open(":memory:");
  for (const DateCase& date : cases) {
    SqliteStatement row = database.prepare("SELECT ?;");
    row.bindText(1, date.text);
    ASSERT_EQ(row.step(), SqliteStep::Row);
    DateTime read;
    EXPECT_EQ(staged_value_damage(row.handle(), 0, XerValueKind::Date, &read), date.damage) << date.text;
  }
}

// Date texts judged through the kept verdicts answer as read afresh, the
// second time and every later time too: the same verdict, the same date,
// the same log lines (a text that does not read is logged each time).
TEST(StagedValueVerdictEdges, KeptDateVerdictsAnswerAsReadAfresh) {
  std::vector<std::string> texts = {
      "2023-01-02 08:00", "2023-01-02 08:01", "2023-02-30 08:00", "2023-02-28 24:00", "2023-02-28 23:60",
      "1899-12-31 23:59", "1899-12-31 23:60", "2299-12-31 23:59", "2299-12-31 23:60", "2300-01-01 00:00",
      "9999-12-31 23:60", "1399-12-31 08:00", "2023-01-02 8:00",  "2023-01-02 08:00:30", "2023-01-02  08:00",
      "2023-01-02T08:00", "2023-1-02 08:00x", "someday in 2023", "", "2023-01-0208:00",
  };
  // Many sound dates, so that later texts take earlier ones' places.
  for (int day = 0; day < 3000; ++day) {
    const Date date = Date(2020, 1, 1) + boost::gregorian::days(day);
    texts.push_back(fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", static_cast<int>(date.year()),
                                static_cast<int>(date.month()), static_cast<int>(date.day()), day % 24, day % 61));
  }
  for (const XerColumnType type : {XerColumnType::None, XerColumnType::Text, XerColumnType::Integer}) {
    XerDateVerdicts known;
    testing::LogCapture log;
    for (int round = 0; round < 3; ++round) {
      for (const std::string& text : texts) {
        DateTime afresh_date;
        DateTime kept_date;
        const std::optional<XerDamage> afresh =
            bound_value_damage(text, nullptr, type, XerValueKind::Date, &afresh_date);
        const std::vector<std::string> afresh_lines = log.texts();
        log.clear();
        const std::optional<XerDamage> kept =
            bound_value_damage(text, nullptr, type, XerValueKind::Date, &kept_date, &known);
        EXPECT_EQ(kept, afresh) << text << ", round " << round;
        EXPECT_EQ(kept_date, afresh_date) << text << ", round " << round;
        EXPECT_EQ(log.texts(), afresh_lines) << text << ", round " << round;
        log.clear();
      }
    }
  }
}

} // namespace staged_value_verdict_test
} // namespace tvx
