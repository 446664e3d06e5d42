/*
 * Checks how parseCalendarData turns the nested-parenthesis calendar text of an XER file into a
 * ParsedXerCalendar: working-day flags, periods by weekday, dated exceptions and the hours derived
 * from them. Small helpers build such texts from weekday and period entries, so that a test spells
 * out only the part it is about; texts that are cut, padded or deeply nested are written by hand.
 * Log captures check what the parser reports about input it skips. The last test takes its texts
 * from sample files instead, through the same import into SQLite, and compares the result with
 * other columns of the same row.
 */
#include "tvx/convert/xer/calendar_data_parser.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/text/code_page.hpp"
#include "tvx/convert/xer/staging_database.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/test_data.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tvx {
namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

using Days = std::array<bool, 7>;
// Index 0 is Sunday. The texts number the days from 1, so entry n belongs to index n - 1: Monday
// is 2 in a text and 1 here.
constexpr Days weekdays_only{false, true, true, true, true, true, false};
constexpr Days every_day{true, true, true, true, true, true, true};

DateTime day(int y, int m, int d) { return DateTime(gr::date(y, m, d)); }

// Both ends are durations from the start of the day, so an end of 24 hours is distinct from 0 and
// stands for the midnight that closes the day.
XerWorkPeriod period(int from_hour, int from_minute, int to_hour, int to_minute) {
  return {pt::hours(from_hour) + pt::minutes(from_minute), pt::hours(to_hour) + pt::minutes(to_minute)};
}

// A weekday entry with the given working-period entries ("" for none).
std::string weekday(int n, const std::vector<std::string>& periods) {
  // The entry opens two parentheses that the last line closes: one for the entry, one for its
  // list. weekday(2, {"s|08:00|f|12:00"}) gives (0||2()((0||0(s|08:00|f|12:00)()))).
  std::string entry = "(0||" + std::to_string(n) + "()(";
  for (std::size_t i = 0; i < periods.size(); ++i) {
    entry += "(0||" + std::to_string(i) + "(" + periods[i] + ")())";
  }
  return entry + "))";
}

// Without a second argument the Exceptions section is still written, with an empty list. A text
// that lacks a section has to be spelled out by hand.
std::string calendar(const std::string& days, const std::string& exceptions = "") {
  return "(0||CalendarData()((0||DaysOfWeek()(" + days + "))(0||Exceptions()(" + exceptions + "))))";
}

const std::vector<std::string> morning_and_afternoon = {"s|08:00|f|12:00", "s|13:00|f|17:00"};

// Sunday and Saturday have to be listed with empty lists to be days off; if they were left out,
// they would count as working.
std::string five_day_week() {
  std::string days = weekday(1, {});
  for (int n = 2; n <= 6; ++n) {
    days += weekday(n, morning_and_afternoon);
  }
  return days + weekday(7, {});
}

// A file calendar, as the files write it.
const std::string standard_calendar =
    "(0||CalendarData()((0||DaysOfWeek()((0||1()())(0||2()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))"
    "(0||3()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))(0||4()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|"
    "f|17:00)())))(0||5()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))(0||6()((0||0(s|08:00|f|12:00)())"
    "(0||1(s|13:00|f|17:00)())))(0||7()())))(0||Exceptions()((0||0(d|43650)())(0||1(d|43651)())(0||2(d|43710)()"
    "))))))";

// Working flags and hours are independent: all seven days work here, yet none has a period, so
// there is no common number of hours.
TEST(ParseCalendarData, EmptyTextWorksEveryDay) {
  const ParsedXerCalendar parsed = parseCalendarData("");
  EXPECT_EQ(parsed.workDays, every_day);
  EXPECT_TRUE(parsed.exceptions.empty());
  EXPECT_FALSE(parsed.commonWorkingHours());
}

// Only a text with its week says which days work: the import warns of one
// without, which leaves every day working.
TEST(ParseCalendarData, TellsWhetherTheTextHasItsWeek) {
  struct Case {
    std::string_view text;
    bool week;
  };
  // What counts is that the week's header is found, not that the text is complete: the last text
  // breaks off after Sunday's entry and still has its week, while the one with only an exception
  // has none.
  for (const Case& c : {Case{standard_calendar, true}, Case{"", false}, Case{"(0||CalendarData()(", false},
                        Case{"(0||CalendarData()((0||Exceptions()((0||0(d|43650)())))))", false},
                        Case{"(0||CalendarData()((0||DaysOfWeek()((0||1()())", true}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseCalendarData(c.text).hasDaysOfWeek, c.week);
  }
}

TEST(ParseCalendarData, ReadsAFileCalendar) {
  testing::LogCapture log;
  const ParsedXerCalendar parsed = parseCalendarData(standard_calendar);
  EXPECT_EQ(parsed.workDays, weekdays_only);
  // Day numbers count from 1899-12-30, so 43650 is 4 July 2019. The flag tells whether the date is
  // worked; these entries list no periods, hence false.
  EXPECT_EQ(parsed.exceptions, (std::set<std::pair<DateTime, bool>>{
                                   {day(2019, 7, 4), false}, {day(2019, 7, 5), false}, {day(2019, 9, 2), false}}));
  // Indexes 1 to 5 are Monday to Friday, which the text numbers 2 to 6.
  for (int d = 1; d <= 5; ++d) {
    EXPECT_EQ(parsed.workPeriods[static_cast<std::size_t>(d)],
              (std::vector<XerWorkPeriod>{period(8, 0, 12, 0), period(13, 0, 17, 0)}));
    EXPECT_EQ(parsed.workingHours(d), 8.0);
    EXPECT_EQ(parsed.firstWorkStart(d), pt::hours(8));
    EXPECT_EQ(parsed.lastWorkFinish(d), pt::hours(17));
  }
  EXPECT_TRUE(parsed.workPeriods[0].empty());
  EXPECT_TRUE(parsed.workPeriods[6].empty());
  EXPECT_FALSE(parsed.firstWorkStart(0));
  EXPECT_FALSE(parsed.lastWorkFinish(6));
  EXPECT_EQ(parsed.commonWorkingHours(), 8.0);
  EXPECT_TRUE(log.records().empty());
}

TEST(ParseCalendarData, WeekdayFlags) {
  struct Case {
    // Owns its text, because the helpers return temporaries that would be gone before the loop
    // reads them through a view.
    std::string text;
    Days expected;
  };
  std::string all_empty;
  for (int n = 1; n <= 7; ++n) {
    all_empty += weekday(n, {});
  }
  // An entry with an empty list turns its day off, one with a period turns it on, and a day
  // without an entry keeps working. Monday to Friday is a fallback for when this leaves no working
  // day at all.
  const Case cases[] = {
      {calendar(five_day_week()), weekdays_only},
      // No weekday works: Monday to Friday do.
      {calendar(all_empty), weekdays_only},
      // Only Sunday listed, empty: the other days keep working.
      {calendar(weekday(1, {})), {false, true, true, true, true, true, true}},
      // A later entry for a day overrides an earlier one.
      {calendar(weekday(2, {}) + weekday(2, morning_and_afternoon) + weekday(7, {}) + weekday(1, {})),
       {false, true, true, true, true, true, false}},
      // Hours do not decide whether a day works.
      {calendar(weekday(3, {"s|00:00|f|00:01"}) + weekday(4, {})), {true, true, true, false, true, true, true}},
      // No DaysOfWeek section at all.
      {"(0||CalendarData()((0||Exceptions()())))", every_day},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseCalendarData(c.text).workDays, c.expected) << c.text;
  }
}

TEST(ParseCalendarData, UnknownWeekdayNumbersAreLoggedAndChangeNothing) {
  for (const int n : {0, 8, 123}) {
    // A fresh capture for each number, so that a message from an earlier round cannot satisfy the
    // check.
    testing::LogCapture log;
    const ParsedXerCalendar parsed = parseCalendarData(calendar(weekday(n, {})));
    EXPECT_EQ(parsed.workDays, every_day);
    EXPECT_TRUE(log.contains(LogLevel::error, "Unknown XER day of week index " + std::to_string(n)));
  }
  testing::LogCapture log;
  // An eleven-digit number is passed over without a record, unlike 0, 8 or 123, and the Sunday
  // entry after it is still read.
  const ParsedXerCalendar parsed =
      parseCalendarData(calendar("(0||99999999999()())" + weekday(1, {})));
  EXPECT_EQ(parsed.workDays, (Days{false, true, true, true, true, true, true}));
  EXPECT_TRUE(log.records().empty());
}

TEST(ParseCalendarData, Exceptions) {
  // Day 45000 appears once without and once with a period. The set is keyed on date and flag
  // together, so both survive, false sorted before true, while the repeated day 1 collapses into
  // one element.
  const std::string text = calendar(five_day_week(), "(0||0(d|45000)())(0||1(d|45000)((0||0(s|08:00|f|12:00)())))"
                                                     "(0||2(d|1)())(0||3(d|1)())(0||4(d|44927)())");
  const ParsedXerCalendar parsed = parseCalendarData(text);
  EXPECT_EQ(parsed.exceptions, (std::set<std::pair<DateTime, bool>>{{day(1899, 12, 31), false},
                                                                    {day(2023, 1, 1), false},
                                                                    {day(2023, 3, 15), false},
                                                                    {day(2023, 3, 15), true}}));
  EXPECT_EQ(parsed.workDays, weekdays_only);
}

TEST(ParseCalendarData, ExceptionDaysBeyondTheCalendarAreSkipped) {
  testing::LogCapture log;
  const ParsedXerCalendar parsed =
      parseCalendarData(calendar("", "(0||0(d|2958465)())(0||1(d|2958466)())(0||2(d|99999999999)())"));
  EXPECT_EQ(parsed.exceptions, (std::set<std::pair<DateTime, bool>>{{day(9999, 12, 31), false}}));
  EXPECT_TRUE(log.contains(LogLevel::warning, "XER calendar exception day 2958466 out of range (skipping)"));
  EXPECT_EQ(log.records().size(), 1u);
}

TEST(ParseCalendarData, WorkingPeriodsOfTheWeek) {
  struct Case {
    std::vector<std::string> periods;
    std::vector<XerWorkPeriod> expected;
    double hours;
  };
  // The start and finish fields may come in either order, and periods come out sorted by start. A
  // finish of 00:00 means the end of the day, so 22:00 to 00:00 is two hours and 00:00 to 00:00 is
  // a full 24.
  const Case cases[] = {
      {{"f|16:00|s|08:00"}, {period(8, 0, 16, 0)}, 8.0},
      {{"s|13:00|f|17:00", "s|08:00|f|12:00"}, {period(8, 0, 12, 0), period(13, 0, 17, 0)}, 8.0},
      {{"s|00:00|f|00:00"}, {period(0, 0, 24, 0)}, 24.0},
      {{"s|22:00|f|00:00"}, {period(22, 0, 24, 0)}, 2.0},
      {{"s|07:30|f|15:30"}, {period(7, 30, 15, 30)}, 8.0},
      {{"s|08:30|f|12:00", "s|13:00|f|17:00"}, {period(8, 30, 12, 0), period(13, 0, 17, 0)}, 7.5},
      // Overlaps count once.
      {{"s|08:00|f|12:00", "s|10:00|f|14:00"}, {period(8, 0, 12, 0), period(10, 0, 14, 0)}, 6.0},
      // Unreadable periods are left out.
      {{"s|12:00|f|08:00", "s|25:00|f|26:00", "s|08:00", "x|1|y|2", "s|8h|f|9h", "s|09:00|f|10:00"},
       {period(9, 0, 10, 0)},
       1.0},
  };
  for (const Case& c : cases) {
    const ParsedXerCalendar parsed = parseCalendarData(calendar(weekday(2, c.periods)));
    EXPECT_EQ(parsed.workPeriods[1], c.expected) << c.periods.front();
    EXPECT_EQ(parsed.workingHours(1), c.hours) << c.periods.front();
  }
}

TEST(ParseCalendarData, CommonWorkingHours) {
  // Every working day of the pattern with the same hours.
  std::string seven_days;
  for (int n = 1; n <= 7; ++n) {
    seven_days += weekday(n, {"s|09:00|f|17:00"});
  }
  EXPECT_EQ(parseCalendarData(calendar(seven_days)).commonWorkingHours(), 8.0);
  // A short Friday.
  std::string short_friday = weekday(1, {}) + weekday(7, {});
  for (int n = 2; n <= 5; ++n) {
    short_friday += weekday(n, {"s|08:00|f|18:00"});
  }
  short_friday += weekday(6, {"s|08:00|f|14:00"});
  const ParsedXerCalendar uneven = parseCalendarData(calendar(short_friday));
  // Monday to Thursday have 10 hours and Friday 6, so no single figure fits all working days.
  EXPECT_FALSE(uneven.commonWorkingHours());
  EXPECT_EQ(uneven.workingHours(2), 10.0);
  EXPECT_EQ(uneven.workingHours(5), 6.0);
  EXPECT_EQ(uneven.lastWorkFinish(5), pt::hours(14));
  // Working days the pattern does not list have no hours.
  EXPECT_FALSE(parseCalendarData(calendar(weekday(1, {}) + weekday(2, {"s|08:00|f|16:00"}))).commonWorkingHours());
  // An index outside the week yields zero hours instead of reading beyond the seven days.
  EXPECT_EQ(parseCalendarData(calendar(weekday(1, {}) + weekday(2, {"s|08:00|f|16:00"}))).workingHours(9), 0.0);
}

TEST(ParseCalendarData, BlanksAndDeleteCharactersBetweenEntries) {
  // The blank after each pair of delete characters also ends the hex escape, which would otherwise
  // take in a following hex digit. The VIEW section between the week and the exceptions must be
  // passed over without losing what follows it.
  const std::string text =
      "(0||CalendarData()(\x7F\x7F  (0||DaysOfWeek()(\x7F\x7F    (0||1()())\x7F\x7F    (0||2()(\x7F\x7F      "
      "(0||0(s|08:00|f|12:00)())\x7F\x7F      (0||1(s|13:00|f|16:00)())))\x7F\x7F    (0||7()())))\x7F\x7F  "
      "(0||VIEW(ShowTotal|N)())\x7F\x7F  (0||Exceptions()(\x7F\x7F    (0||0(d|42907)(\x7F\x7F      "
      "(0||0(s|08:00|f|16:00)())))\x7F\x7F    (0||1(d|42908)())))))";
  const ParsedXerCalendar parsed = parseCalendarData(text);
  // Tuesday to Friday work although the text leaves them out; only Sunday and Saturday are listed
  // as empty.
  EXPECT_EQ(parsed.workDays, (Days{false, true, true, true, true, true, false}));
  EXPECT_EQ(parsed.workPeriods[1], (std::vector<XerWorkPeriod>{period(8, 0, 12, 0), period(13, 0, 16, 0)}));
  EXPECT_EQ(parsed.workingHours(1), 7.0);
  EXPECT_EQ(parsed.exceptions,
            (std::set<std::pair<DateTime, bool>>{{day(2017, 6, 21), true}, {day(2017, 6, 22), false}}));
}

TEST(ParseCalendarData, EveryCutOfATextIsReadWithoutReadingPastItsEnd) {
  // Each prefix is copied into a buffer of its own size, so a read past the
  // end shows up under a memory checker; the result of a cut text holds no
  // more than the whole one.
  const ParsedXerCalendar whole = parseCalendarData(standard_calendar);
  // The bound is inclusive, so the uncut text goes through the exact-size buffer as well. The
  // buffer has no terminating zero; the view's length is the only end the parser gets.
  for (std::size_t length = 0; length <= standard_calendar.size(); ++length) {
    const std::unique_ptr<char[]> buffer(new char[length == 0 ? 1 : length]);
    std::copy_n(standard_calendar.data(), length, buffer.get());
    const ParsedXerCalendar cut = parseCalendarData(std::string_view(buffer.get(), length));
    EXPECT_LE(cut.exceptions.size(), whole.exceptions.size());
    for (const auto& exception : cut.exceptions) {
      // Catches a number cut short being taken for a whole one: 43650 cut to 4365 would give a
      // date in 1911, which the full text does not have.
      EXPECT_TRUE(whole.exceptions.contains(exception)) << length;
    }
  }
  // A header with fewer than two characters after it is absent.
  EXPECT_EQ(parseCalendarData("(0||CalendarData()((0||DaysOfWeek()((0||1()(").workDays, every_day);
  EXPECT_EQ(parseCalendarData("(0||CalendarData()((0||DaysOfWeek()((0||1()()").workDays, every_day);
  EXPECT_EQ(parseCalendarData("(0||CalendarData()(").workDays, every_day);
}

// Nothing here measures time: recursion would show up as an exhausted stack, and repeated scans as
// a test that hardly ends.
TEST(ParseCalendarData, HostileTextsStayCheap) {
  // Deep nesting and long runs: no recursion, no repeated scans.
  std::string nested;
  for (int i = 0; i < 20000; ++i) {
    nested += "(0||DaysOfWeek()(";
  }
  // Each round leaves two parentheses open, 40000 in all, so these 20001 do not balance them. The
  // empty Sunday must be found all the same.
  nested += weekday(1, {}) + std::string(20001, ')');
  EXPECT_EQ(parseCalendarData(nested).workDays, (Days{false, true, true, true, true, true, true}));
  const std::string parentheses(1 << 20, '(');
  EXPECT_EQ(parseCalendarData(parentheses).workDays, every_day);
  const std::string digits = "(" + std::string(1 << 20, '7');
  EXPECT_EQ(parseCalendarData(digits).workDays, every_day);
  std::string many_exceptions = "(0||CalendarData()((0||Exceptions()(";
  for (int i = 0; i < 20000; ++i) {
    many_exceptions += "(0||" + std::to_string(i) + "(d|" + std::to_string(40000 + i) + ")())";
  }
  // The days run from 40000 to 59999 without repeats, so the set must hold one element for each
  // entry.
  EXPECT_EQ(parseCalendarData(many_exceptions + ")))").exceptions.size(), 20000u);
}

TEST(ParseCalendarData, OfNestedHeadersOfOneWeekdayTheLaterWins) {
  // Monday's list holds a period and, as a child, another Monday entry.
  const std::string nested = "(0||CalendarData()((0||DaysOfWeek()((0||2()((0||0(s|08:00|f|12:00)())"
                             "(0||2()((0||0(s|09:00|f|10:00)())))))))))";
  const ParsedXerCalendar parsed = parseCalendarData(nested);
  EXPECT_TRUE(parsed.workDays[1]);
  // The inner entry replaces the outer list instead of adding to it, so 08:00 to 12:00 is gone.
  EXPECT_EQ(parsed.workPeriods[1], (std::vector<XerWorkPeriod>{period(9, 0, 10, 0)}));
  // An inner Monday without work clears what the outer one listed.
  const std::string cleared = "(0||CalendarData()((0||DaysOfWeek()((0||2()((0||0(s|08:00|f|12:00)())"
                              "(0||2()())))))))";
  const ParsedXerCalendar parsed_cleared = parseCalendarData(cleared);
  // The days without an entry still work, so the Monday to Friday fallback does not apply and
  // cannot turn Monday back on.
  EXPECT_FALSE(parsed_cleared.workDays[1]);
  EXPECT_TRUE(parsed_cleared.workPeriods[1].empty());
}

TEST(ParseCalendarData, DeepRunsOfEntriesInsideAListDoNotHideItsPeriods) {
  constexpr std::size_t depth = 1 << 20;
  // The run of about a million nested pairs stands before Monday's only period, so the parser has
  // to get past it to find that period. The Tuesday entry behind it shows that the end of Monday's
  // list is still found and the two days' periods are not mixed.
  const std::string days = "(0||2()(" + std::string(depth, '(') + std::string(depth, ')') +
                           "(0||0(s|08:00|f|12:00)()))" + weekday(3, morning_and_afternoon);
  const ParsedXerCalendar parsed = parseCalendarData(calendar(days));
  EXPECT_EQ(parsed.workPeriods[1], (std::vector<XerWorkPeriod>{period(8, 0, 12, 0)}));
  EXPECT_EQ(parsed.workPeriods[2], (std::vector<XerWorkPeriod>{period(8, 0, 12, 0), period(13, 0, 17, 0)}));
}

// The calendars of the sample files.
TEST(ParseCalendarData, SampleFileCalendars) {
  TVX_REQUIRE_TEST_DATA();
  std::size_t calendars = 0;
  for (const auto& file : testing::test_data_files("xer", ".xer")) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    const std::string text = cp1252_to_utf8(bytes.str());
    SqliteDatabase db = xer_to_sqlite3(text, ":memory:", XerScope::SupportedTables, FileProgress());
    SqliteStatement rows = db.prepare("SELECT clndr_name, clndr_data, day_hr_cnt FROM CALENDAR;");
    while (rows.step() == SqliteStep::Row) {
      ++calendars;
      const std::string name(column_text(rows, 0).value_or(""));
      SCOPED_TRACE(file.filename().string() + ": " + name);
      // SQLite keeps a column's text valid only until the statement moves on, so this view is used
      // within its own row.
      const std::string_view data = column_text(rows, 1).value_or("");
      // Created after the import, so that only what the parser itself logs is checked.
      testing::LogCapture log;
      const ParsedXerCalendar parsed = parseCalendarData(data);
      EXPECT_TRUE(log.records().empty());
      std::size_t exception_entries = 0;
      for (std::size_t at = data.find("(d|"); at != std::string_view::npos; at = data.find("(d|", at + 1)) {
        ++exception_entries;
      }
      // The raw count is only an upper bound, since equal entries collapse in the set. If there
      // are any entries, though, at least one must have been read.
      EXPECT_LE(parsed.exceptions.size(), exception_entries);
      EXPECT_EQ(parsed.exceptions.empty(), exception_entries == 0);
      if (data.find("DaysOfWeek") == std::string_view::npos) {
        // The cut calendar of the damaged sample file.
        EXPECT_EQ(parsed.workDays, every_day);
        EXPECT_FALSE(parsed.commonWorkingHours());
        continue;
      }
      // Every sample calendar is an 8-hour one, as its day_hr_cnt says.
      EXPECT_EQ(parsed.commonWorkingHours(), column_double(rows, 2));
      // The expected week comes from the calendar's name, so a new sample calendar that works all
      // seven days needs "7d" or "24x7" in its name to pass.
      const bool seven_days = name.find("7d") != std::string::npos || name.find("24x7") != std::string::npos;
      EXPECT_EQ(parsed.workDays, seven_days ? every_day : weekdays_only);
    }
  }
  // Keeps the test from passing without having checked anything, for instance when no file is
  // found or the query returns no rows.
  EXPECT_GT(calendars, 10u);
}

} // namespace
} // namespace tvx
