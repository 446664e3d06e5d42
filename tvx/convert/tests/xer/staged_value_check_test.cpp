/*
 * Stages small XER tables into SQLite databases in memory and holds the findings of
 * check_staged_values against expected counts, messages and log lines. The same call can fill an
 * XerTaskDates with the task dates it read, and tests of that container's look-ups stand beside
 * it. Later tests pass an XerBindingCheck to the staging, which judges values while they are
 * bound: the answers with and without it must agree, and single fields show which tables it
 * settles by itself. The binding check has to go through xer_to_sqlite3 before it is asked or
 * handed to the check.
 */
#include "tvx/convert/xer/staged_value_check.hpp"

#include "xer_fixture.hpp"

#include "tvx/convert/xer/xer_dates.hpp"
#include "tvx/convert/xer/xer_task_dates.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
namespace {

using testing::XerTable;

// Empty dates and numbers count as absent, and fractions, a percentage of 12.5 and a lag of -8
// hours as sound. The count, the first finding and the description must all say that nothing was
// found.
TEST(StagedValueCheck, SoundFilesHaveNoDamage) {
  SqliteDatabase db = testing::stage_xer({
      XerTable{"PROJECT", {"proj_id", "last_recalc_date", "plan_start_date"}, {{"1", "2023-01-15 17:00", ""}}},
      XerTable{"TASK",
               {"task_id", "task_code", "early_start_date", "target_drtn_hr_cnt", "phys_complete_pct"},
               {{"1", "A1", "2023-01-16 08:00", "7.5", "12.5"}, {"2", "A2", "", "", ""}}},
      XerTable{"TASKPRED", {"task_pred_id", "task_id", "pred_task_id", "lag_hr_cnt"}, {{"1", "2", "1", "-8"}}},
      XerTable{"RSRC", {"rsrc_id", "rsrc_name", "def_qty_per_hr"}, {{"1", "Crew", "1.5"}}},
  });
  const XerValueCheck check = check_staged_values(db);
  EXPECT_EQ(check.count, 0u);
  EXPECT_FALSE(check.first);
  EXPECT_EQ(describe_damage(check), "");
}

// The check hands over the task dates it read, by rowid, so the activities
// need not read them again: absent dates as not-a-date-time.
TEST(StagedValueCheck, KeepsTheTaskDatesItRead) {
  SqliteDatabase db = testing::stage_xer({
      XerTable{"TASK",
               {"task_id", "task_code", "early_start_date", "early_end_date", "cstr_date", "reend_date"},
               {{"7", "A1", "2023-01-16 08:00", "2023-01-20 17:00", "", "2023-01-20 17:00:30"},
                {"3", "A2", "", "", "2023-02-01 00:00", ""}}},
  });
  XerTaskDates dates;
  // Rowid 99 is put in beforehand and belongs to no staged task, so finding it afterwards would
  // mean that the check adds to the container instead of filling it anew.
  dates.add(99, {});
  EXPECT_EQ(check_staged_values(db, &dates).count, 0u);
  // What was there before is dropped.
  EXPECT_EQ(dates.find(99), nullptr);
  // 5 lies between the staged keys 3 and 7, so the look-up has to tell a gap from a neighbour. The
  // file names task 7 before task 3, which must not matter to the look-ups.
  EXPECT_EQ(dates.find(5), nullptr);
  const XerTaskDates::Row* first = dates.find(7);
  const XerTaskDates::Row* second = dates.find(3);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // A row holds one date per XerTaskDate and is indexed by the enumerator's number.
  const auto at = [](const XerTaskDates::Row& row, XerTaskDate which) { return row[static_cast<std::size_t>(which)]; };
  const DateTime none;
  EXPECT_EQ(at(*first, XerTaskDate::EarlyStart), *xer::date_from_str("2023-01-16 08:00"));
  EXPECT_EQ(at(*first, XerTaskDate::EarlyFinish), *xer::date_from_str("2023-01-20 17:00"));
  EXPECT_EQ(at(*first, XerTaskDate::RemainingFinish), *xer::date_from_str("2023-01-20 17:00:30"));
  EXPECT_EQ(at(*first, XerTaskDate::Constraint), none);
  // The file has no column for this date at all, while the constraint date above is an empty
  // field. Both must read as not-a-date-time.
  EXPECT_EQ(at(*first, XerTaskDate::LateStart), none);
  EXPECT_EQ(at(*second, XerTaskDate::Constraint), *xer::date_from_str("2023-02-01 00:00"));
  EXPECT_EQ(at(*second, XerTaskDate::EarlyStart), none);
}

TEST(XerTaskDates, ColumnsAndLookUps) {
  // The place of a column name in xer_task_date_columns must be the number of its enumerator. Rows
  // are indexed by that number, so reordering one without the other would file dates under the
  // wrong name.
  for (std::size_t i = 0; i < xer_task_date_count; ++i) {
    EXPECT_EQ(xer_task_date_of_column(xer_task_date_columns[i]), static_cast<XerTaskDate>(i));
  }
  EXPECT_EQ(xer_task_date_of_column("target_start_date"), std::nullopt);
  XerTaskDates dates;
  EXPECT_TRUE(dates.empty());
  dates.add(2, {});
  dates.add(5, {});
  EXPECT_NE(dates.find(2), nullptr);
  EXPECT_NE(dates.find(5), nullptr);
  EXPECT_EQ(dates.find(3), nullptr);
  // Rows out of order find nothing rather than the wrong row.
  dates.add(4, {});
  // The kept rowids are now 2, 5, 4. Rowid 5 was found before the last one was added and no longer
  // is: a miss is the accepted answer here, a wrong row is not.
  EXPECT_EQ(dates.find(5), nullptr);
  dates.clear();
  EXPECT_TRUE(dates.empty());
}

// Look-ups that carry their place give what a search gives, whatever order
// the rowids are asked in: the rows' order, with gaps, repeats, going back,
// rowids before and after all rows, and kept rows out of order.
TEST(XerTaskDates, LookUpsInRowOrderFindWhatASearchFinds) {
  const std::vector<std::int64_t> asked[] = {
      {2, 5, 6, 9},     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {5, 6, 9}, {2, 2, 5, 5},
      {9, 2, 5, 6},     {6, 5, 2},                       {10, 9},   {0, 9, 10, 2},
      {-1, 2, 6, 6, 9}, {},
  };
  for (const bool ordered : {true, false}) {
    XerTaskDates dates;
    for (const std::int64_t rowid : {2, 5, 6, 9}) {
      dates.add(rowid, {});
    }
    if (!ordered) {
      // Puts 4 behind 9, which breaks the rising order a search relies on. The two kinds of
      // look-up must then still agree, misses included.
      dates.add(4, {});
    }
    for (const std::vector<std::int64_t>& rowids : asked) {
      // The place begins at 0 for each list, and the same variable goes into every look-up of that
      // list. In 9, 2, 5, 6 the second look-up therefore asks for an early row after one at the
      // end.
      std::size_t place = 0;
      for (std::size_t i = 0; i < rowids.size(); ++i) {
        // Compares pointers, not contents: the rows are all alike, so only the address tells
        // whether the same row was found.
        EXPECT_EQ(dates.findNext(rowids[i], place), dates.find(rowids[i]))
            << "look-up " << i << " of rowid " << rowids[i] << (ordered ? "" : " (rows out of order)");
      }
    }
  }
}

TEST(StagedValueCheck, DatesAndNumbersThatAreNot) {
  testing::LogCapture log;
  SqliteDatabase db = testing::stage_xer({
      XerTable{"TASK",
               {"task_id", "task_code", "early_start_date", "target_drtn_hr_cnt", "phys_complete_pct"},
               {{"1", "A1", "2023-02-30 08:00", "8", "5"},
                {"2", "A2", "2023-02-28 08:00", "eight", "5"},
                {"3", "", "2023-02-28 08:00", "8", "5%"},
                {"4", "A4", "6015-02-24 08:00", "8", "5"},
                {"5", "A5", "1899-12-31 08:00", "8", "5"},
                {"6", "A6", "2299-12-31 17:00", "8", "5"}}},
      XerTable{"TASKPRED", {"task_pred_id", "task_id", "pred_task_id", "lag_hr_cnt"}, {{"1", "2", "1", "8h"}}},
      XerTable{"RSRC", {"rsrc_id", "rsrc_name", "def_qty_per_hr"}, {{"1", "Crew", "1e999"}}},
  });
  const XerValueCheck check = check_staged_values(db);
  // TASK gives five: 30 February, eight, 5% and the years 6015 and 1899. The lag 8h and the
  // quantity 1e999 make it seven. Task A6 on the last day of 2299 is still sound.
  EXPECT_EQ(check.count, 7u);
  ASSERT_TRUE(check.first);
  // The description quotes the first damage and counts the others, so seven findings read as one
  // value and 6 more.
  EXPECT_EQ(describe_damage(check),
            "the value '2023-02-30 08:00' of early_start_date in table TASK (task A1) is not a date from 1900 to 2299 "
            "(and 6 more damaged values)");
  EXPECT_TRUE(log.contains(LogLevel::warning, "Damaged value '6015-02-24 08:00' of early_start_date in table TASK "
                                                "(task A4): not a date from 1900 to 2299"));
  EXPECT_TRUE(log.contains(LogLevel::warning,
                           "Damaged value 'eight' of target_drtn_hr_cnt in table TASK (task A2): not a number"));
  // Task 3 has an empty task_code, so the message falls back on the row number.
  EXPECT_TRUE(log.contains(LogLevel::warning,
                           "Damaged value '5%' of phys_complete_pct in table TASK (row 3): not a number"));
  EXPECT_TRUE(
      log.contains(LogLevel::warning, "Damaged value '8h' of lag_hr_cnt in table TASKPRED (link to task 2): not a number"));
  // 1e999 is beyond a double and is stored as infinity, so the message shows what the database
  // holds and not the file's text.
  EXPECT_TRUE(log.contains(LogLevel::warning,
                           "Damaged value 'Inf' of def_qty_per_hr in table RSRC (resource Crew): not a number"));
}

// The lowest 64-bit integer is a float or lag beyond every duration, and the
// rows after it are checked (and their dates kept) like any others.
TEST(StagedValueCheck, LowestIntegerDurationsAreDamageAndTheCheckGoesOn) {
  testing::LogCapture log;
  SqliteDatabase db = testing::stage_xer({
      XerTable{"TASK",
               {"task_id", "task_code", "free_float_hr_cnt", "early_start_date"},
               {{"1", "A1", "-9223372036854775808", "2023-01-16 08:00"}, {"2", "A2", "0", "2023-01-17 08:00"}}},
      XerTable{"TASKPRED",
               {"task_pred_id", "task_id", "pred_task_id", "lag_hr_cnt"},
               {{"1", "2", "1", "-9223372036854775808"}, {"2", "3", "1", "8h"}}},
  });
  XerTaskDates dates;
  const XerValueCheck check = check_staged_values(db, &dates);
  // The float and the lag of the lowest integer, and the 8h of the second link. The 8h is counted
  // only if the check goes on past the row before it.
  EXPECT_EQ(check.count, 3u);
  EXPECT_EQ(describe_damage(check),
            "the value '-9223372036854775808' of free_float_hr_cnt in table TASK (task A1) is not a duration from "
            "-10000000 to 10000000 hours (and 2 more damaged values)");
  EXPECT_TRUE(log.contains(LogLevel::warning, "Damaged value '-9223372036854775808' of lag_hr_cnt in table TASKPRED "
                                                "(link to task 2): not a duration from -10000000 to 10000000 hours"));
  EXPECT_TRUE(
      log.contains(LogLevel::warning, "Damaged value '8h' of lag_hr_cnt in table TASKPRED (link to task 3): not a number"));
  // Task 2 follows the damaged row, so its date shows that reading did not end there.
  const XerTaskDates::Row* second = dates.find(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ((*second)[static_cast<std::size_t>(XerTaskDate::EarlyStart)], *xer::date_from_str("2023-01-17 08:00"));
}

// Where staging judges a value as it binds it, the check answers as it does
// reading the stored value back: the same damage, first report and kept
// task dates, for awkward fields in every kind of checked column.
struct CheckedPlace {
  std::string table;
  std::vector<std::string> fields;
  // A sound row; the field at `column` is replaced.
  std::vector<std::string> row;
  // Index into both fields and row, which must be equally long for it to mean the same column in
  // each.
  std::size_t column;
};

// Later tests pick entries by position (0 an id, 2 a duration, 7 a lag, 8 a quantity), so
// inserting one in the middle would change what they test. The TASK rows have key 3 because
// text_with already stages tasks 1 and 2.
const CheckedPlace checked_places[] = {
    {"TASK", {"task_id", "task_code", "wbs_id"}, {"3", "A3", "7"}, 2},
    {"TASK", {"task_id", "task_code", "free_float_hr_cnt"}, {"3", "A3", "8"}, 2},
    {"TASK", {"task_id", "task_code", "remain_drtn_hr_cnt"}, {"3", "A3", "8"}, 2},
    {"TASK", {"task_id", "task_code", "target_drtn_hr_cnt"}, {"3", "A3", "8"}, 2},
    {"TASK", {"task_id", "task_code", "phys_complete_pct"}, {"3", "A3", "50"}, 2},
    {"TASK", {"task_id", "task_code", "early_start_date"}, {"3", "A3", "2023-01-16 08:00"}, 2},
    {"TASK", {"task_id", "task_code", "reend_date"}, {"3", "A3", "2023-01-16 08:00"}, 2},
    {"TASKPRED", {"task_pred_id", "task_id", "pred_task_id", "lag_hr_cnt"}, {"1", "2", "1", "-8"}, 3},
    {"TASKRSRC", {"taskrsrc_id", "task_id", "rsrc_id", "remain_qty"}, {"1", "1", "1", "4.5"}, 3},
    {"RSRC", {"rsrc_id", "rsrc_name", "def_qty_per_hr"}, {"1", "Crew", "1"}, 2},
    {"CALENDAR", {"clndr_id", "clndr_name", "base_clndr_id"}, {"1", "Std", "2"}, 2},
};

// A plain whole number of that many digits: from 309 on beyond a real's
// range.
std::string_view digits_long(std::size_t count) {
  // The strings live here because the callers keep only views of them. A deque does not move its
  // elements when one is added at the end, so earlier views stay valid. The count must be at least
  // 1: digits_long(3) gives 177.
  static std::deque<std::string> made;
  return made.emplace_back(std::string("1") + std::string(count - 1, '7'));
}

const std::string_view awkward_fields[] = {
    "", "\"\"", "\"5\"", " ", "0", "-0", "-0.0", "+5", " 12 ", "1e3", "1.5", "-1.5", ".5", "5.", "-1", "00012", "12.0",
    "2147483647", "2147483648", "9223372036854775807", "9223372036854775808", "-9223372036854775808", "1e999",
    "10000000", "10000001", "-10000000", "-10000001", "10000000.0", "10000000.5", "9999999.99", "9999999.9999999",
    "10000000.0000001", "-0.0000001", "1192455.53333333", "123456789012345.5", "1234567890123456", "abc", "0x10",
    "12abc", "1,5", "nan", "inf", "2023-01-16 08:00", "2023-02-30 08:00", "1899-12-31 23:59", "2299-12-31 23:59",
    "0.000766988636347709", "-0.00130000000353903", "12345678901234567890.5", digits_long(300), digits_long(309),
    digits_long(320)};

std::string text_with(const CheckedPlace& place, std::string_view field) {
  std::vector<XerTable> tables;
  // Tasks out of rowid order: the kept dates come in rowid order all the same.
  tables.push_back(XerTable{"TASK",
                            {"task_id", "task_code", "early_start_date", "cstr_date"},
                            {{"2", "A2", "2023-01-17 08:00", ""}, {"1", "A1", "", "2023-02-01 00:00"}}});
  std::vector<std::string> row = place.row;
  // Only the field under study differs from the sound row. For a TASK place the text ends up with
  // two TASK sections, the fixed one above and this one.
  row[place.column] = std::string(field);
  tables.push_back(XerTable{place.table, place.fields, {row}});
  return testing::xer_text(tables);
}

TEST(XerBindingCheck, AnswersAsTheCheckOfTheStoredValues) {
  testing::LogCapture log;
  for (const CheckedPlace& place : checked_places) {
    for (const std::string_view field : awkward_fields) {
      const std::string text = text_with(place, field);
      XerBindingCheck judged;
      SqliteDatabase db = xer_to_sqlite3(text, ":memory:", XerScope::SupportedTables, {}, nullptr, &judged);
      XerTaskDates read;
      XerTaskDates taken;
      // One database is checked twice, first by reading every value back and then with the
      // verdicts gathered while staging. The first answer is the reference for the second.
      const XerValueCheck reference = check_staged_values(db, &read);
      const XerValueCheck fast = check_staged_values(db, &taken, &judged);
      const std::string where = place.table + "." + place.fields[place.column] + " = '" + std::string(field) + "'";
      EXPECT_EQ(fast.count, reference.count) << where;
      EXPECT_EQ(describe_damage(fast), describe_damage(reference)) << where;
      // Tasks 1 and 2 are in every text. Task 3 is there only for the TASK places, and for the
      // others both look-ups must miss alike. The ASSERT ends the test before a null pointer could
      // be read.
      for (const std::int64_t rowid : {1, 2, 3}) {
        const XerTaskDates::Row* expected = read.find(rowid);
        const XerTaskDates::Row* got = taken.find(rowid);
        ASSERT_EQ(got == nullptr, expected == nullptr) << where << ", task " << rowid;
        if (expected) {
          EXPECT_EQ(*got, *expected) << where << ", task " << rowid;
        }
      }
    }
  }
}

// Sound plain values are judged as they are bound, so their tables are not
// read back; a value only the stored form can tell sends its table (and no
// other) to the check.
TEST(XerBindingCheck, JudgesPlainValuesAndLeavesTheRestToTheCheck) {
  // judged tells whether staging settles the field alone. 1e3 is a number, yet not a plain one, so
  // it is left to the check just as the damaged text eight is.
  struct Case {
    std::string_view field;
    bool judged;
  };
  // Durations at the ends of their range, judged by it alone.
  const Case cases[] = {{"8", true},         {"1192455.53333333", true}, {"", true},      {"1e3", false},
                        {"eight", false},    {"10000001", false},        {"0", true},     {"10000000", true},
                        {"-1", false}};
  for (const Case& c : cases) {
    const std::string text = text_with(checked_places[2], c.field);
    XerBindingCheck judged;
    SqliteDatabase db = xer_to_sqlite3(text, ":memory:", XerScope::SupportedTables, {}, nullptr, &judged);
    EXPECT_EQ(judged.judged(judged.table("TASK")), c.judged) << c.field;
    // The text has no TASKPRED section. A table without rows leaves nothing open and counts as
    // judged, whatever TASK's verdict is.
    EXPECT_TRUE(judged.judged(judged.table("TASKPRED"))) << c.field;
  }
  // Ids from 0 to the largest a 32-bit id holds, and lags either way: the
  // ends of the ranges that alone judge them.
  const struct {
    const CheckedPlace& place;
    std::vector<Case> cases;
  } ranges[] = {
      {checked_places[0], {{"0", true}, {"2147483647", true}, {"2147483648", false}, {"-1", false}}},
      {checked_places[7], {{"-10000000", true}, {"10000000", true}, {"-10000001", false}, {"10000001", false}}},
  };
  // The kind of column decides about the sign: -1 is not accepted as an id, while a lag may go
  // down to -10000000.
  for (const auto& range : ranges) {
    for (const Case& c : range.cases) {
      const std::string text = text_with(range.place, c.field);
      XerBindingCheck judged;
      SqliteDatabase db = xer_to_sqlite3(text, ":memory:", XerScope::SupportedTables, {}, nullptr, &judged);
      EXPECT_EQ(judged.judged(judged.table(range.place.table)), c.judged) << range.place.table << " " << c.field;
    }
  }
  // Quantities are numbers whatever their digits, until a real cannot hold them.
  const Case quantities[] = {{"4.5", true},
                             {"0.000766988636347709", true},
                             {"12345678901234567890.5", true},
                             {std::string_view(digits_long(300)), true},
                             {std::string_view(digits_long(320)), false},
                             {"1e3", false}};
  // 300 digits still fit a double, whose largest value is about 1.8e308, and 320 digits do not.
  // 1e3 is left to the check for its form, not for its size.
  for (const Case& c : quantities) {
    const std::string text = text_with(checked_places[8], c.field);
    XerBindingCheck judged;
    SqliteDatabase db = xer_to_sqlite3(text, ":memory:", XerScope::SupportedTables, {}, nullptr, &judged);
    EXPECT_EQ(judged.judged(judged.table("TASKRSRC")), c.judged) << c.field;
  }
  // A table the check holds nothing for is answered with the no_table mark instead of an index.
  EXPECT_EQ(XerBindingCheck().table("UDFVALUE"), XerBindingCheck::no_table);
}

} // namespace
} // namespace tvx
