/*
 * Checks the text that calendar_data produces for a calendar's non-work rules, against literal
 * strings or by reading it back with parseCalendarData. Weekdays taken off by InternalWeekly
 * become empty entries in the DaysOfWeek section, while the days of other rules become numbered
 * entries under Exceptions. The project dates passed in matter for rules without an end, since
 * they set the window in which such rules are written out.
 */
#include "tvx/convert/xer/calendar_data_writer.hpp"

#include "tvx/convert/xer/calendar_data_parser.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/weekly.hpp"
#include "tvx/core/calendar/yearly.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/log_capture.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time_io.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tvx::xer {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

// Two periods of four hours, 08:00 to 12:00 and 13:00 to 17:00, which give the 8.0 hours the round
// trip reads back.
const std::string working_day_periods = "(0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())";

// The end is exclusive, so the day plus one covers a single date.
std::unique_ptr<NonWork> single_day(date day) {
  return std::make_unique<Daily>(day, day + boost::gregorian::days(1), 1, 1);
}

const Date forever(boost::date_time::pos_infin);

// The project runs through 2023; the window for open-ended rules is 2022
// to 2024.
const ptime project_start(date(2023, 1, 1));
const ptime project_finish = ptime(date(2024, 1, 1)) - boost::posix_time::microseconds(1);

TEST(XerCalendarDataWriter, WeekendAndOneHoliday) {
  Calendar calendar("Standard");
  // InternalWeekly counts from Sunday as 0 and the written text from Sunday as 1, so weekdays 0
  // and 6 come out as the empty entries 1 and 7.
  calendar.addNonWork(std::make_unique<InternalWeekly>(0));
  calendar.addNonWork(std::make_unique<InternalWeekly>(6));
  // Day numbers count days from 30 December 1899, which makes 25 December 2023 number 45285.
  calendar.addNonWork(single_day(date(2023, 12, 25)));
  EXPECT_EQ(calendar_data(calendar, project_start, project_finish),
            "(0||CalendarData()((0||DaysOfWeek()((0||1()())"
            "(0||2()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))"
            "(0||3()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))"
            "(0||4()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))"
            "(0||5()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))"
            "(0||6()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))"
            "(0||7()())))(0||Exceptions()((0||0(d|45285)())))))");
}

TEST(XerCalendarDataWriter, NoRulesAndAllWeekdaysOff) {
  Calendar every_day("7 Day");
  std::string expected = "(0||CalendarData()((0||DaysOfWeek()(";
  for (int d = 1; d <= 7; ++d) {
    expected += "(0||" + std::to_string(d) + "()(" + working_day_periods + "))";
  }
  expected += "))(0||Exceptions()())))";
  EXPECT_EQ(calendar_data(every_day, project_start, project_finish), expected);

  Calendar never("Never");
  for (std::uint16_t d = 0; d < 7; ++d) {
    never.addNonWork(std::make_unique<InternalWeekly>(d));
  }
  EXPECT_EQ(calendar_data(never, project_start, project_finish),
            "(0||CalendarData()((0||DaysOfWeek()((0||1()())(0||2()())(0||3()())(0||4()())(0||5()())(0||6()())"
            "(0||7()())))(0||Exceptions()())))");
}

TEST(XerCalendarDataWriter, RulesBecomeExceptionsOnceInDayOrder) {
  Calendar calendar("Mixed");
  // Two rules giving the same day, added out of order.
  calendar.addNonWork(single_day(date(2023, 12, 25)));
  calendar.addNonWork(single_day(date(2023, 1, 1)));
  // Gives 24, 25 and 26 December, as the end is exclusive. The 25th is already there from the
  // first rule, so five dates end as four entries: 44927 and 45284 to 45286.
  calendar.addNonWork(std::make_unique<Daily>(date(2023, 12, 24), date(2023, 12, 27), 1, 0));
  const std::string text = calendar_data(calendar, project_start, project_finish);
  EXPECT_NE(text.find("(0||Exceptions()((0||0(d|44927)())(0||1(d|45284)())(0||2(d|45285)())(0||3(d|45286)())))"),
            std::string::npos)
      << text;
}

TEST(XerCalendarDataWriter, OpenEndedRulesOnlyWithinTheWindow) {
  // Every Friday from 2000 on, without end: a weekly rule of the user's own,
  // so Friday stays a working weekday and its Fridays become exceptions.
  Calendar calendar("Fridays");
  calendar.addNonWork(std::make_unique<Weekly>(date(2000, 1, 7), forever, 1, 0));
  const ParsedXerCalendar parsed = parseCalendarData(calendar_data(calendar, project_start, project_finish));
  EXPECT_TRUE(parsed.workDays[5]);
  ASSERT_FALSE(parsed.exceptions.empty());
  // 1 January 2022 is a Saturday, so the first Friday in the window is the 7th; 155 weeks later
  // comes 27 December 2024, which makes 156 dates.
  EXPECT_EQ(parsed.exceptions.begin()->first, ptime(date(2022, 1, 7)));
  EXPECT_EQ(parsed.exceptions.rbegin()->first, ptime(date(2024, 12, 27)));
  EXPECT_EQ(parsed.exceptions.size(), 156u);

  // A bounded rule is written over its whole extent, even far outside.
  Calendar bounded("Bounded");
  bounded.addNonWork(std::make_unique<Daily>(date(1950, 5, 1), date(1950, 5, 3), 1, 0));
  // Days before the first day number are left out.
  bounded.addNonWork(std::make_unique<Daily>(date(1899, 12, 29), date(1899, 12, 31), 1, 0));
  // There is no end date, but the fourth argument limits the rule to two occurrences, in 2100 and
  // 2101, so it counts as bounded and is not cut to the window.
  bounded.addNonWork(std::make_unique<Yearly>(date(2100, 7, 4), forever, 1, 2, false, 0));
  const ParsedXerCalendar far = parseCalendarData(calendar_data(bounded, project_start, project_finish));
  // Two days from 1950 and two from the yearly rule; 29 and 30 December 1899 would be numbers -1
  // and 0 and add nothing.
  ASSERT_EQ(far.exceptions.size(), 4u);
  EXPECT_EQ(far.exceptions.begin()->first, ptime(date(1950, 5, 1)));
  EXPECT_EQ(far.exceptions.rbegin()->first, ptime(date(2101, 7, 4)));
}

// The project spans 1960 to 2160 and the rule starts in 1400, yet the dates run from about 1910 to
// 2210, roughly 300 years, and a warning is logged. The margins allow for a limit that does not
// fall on a Friday.
TEST(XerCalendarDataWriter, HugeProjectsCapTheWindow) {
  testing::LogCapture log;
  Calendar calendar("Fridays");
  calendar.addNonWork(std::make_unique<Weekly>(date(1400, 1, 3), forever, 1, 0));
  const ParsedXerCalendar parsed =
      parseCalendarData(calendar_data(calendar, ptime(date(1960, 1, 1)), ptime(date(2160, 1, 1))));
  ASSERT_FALSE(parsed.exceptions.empty());
  EXPECT_GE(parsed.exceptions.begin()->first, ptime(date(1909, 12, 1)));
  EXPECT_LE(parsed.exceptions.begin()->first, ptime(date(1910, 2, 1))) << parsed.exceptions.begin()->first;
  EXPECT_GE(parsed.exceptions.rbegin()->first, ptime(date(2209, 12, 1)));
  EXPECT_LE(parsed.exceptions.rbegin()->first, ptime(date(2210, 2, 1)));
  EXPECT_FALSE(log.texts(LogLevel::warning).empty());
}

TEST(XerCalendarDataWriter, StorepointWithoutActivitiesUsesItsStoredDates) {
  Storepoint storepoint("S", BaseUnit::Days, nullptr);
  storepoint.setStartDate(project_start);
  storepoint.setFinishDate(project_finish);
  Calendar calendar("Fridays");
  // An open-ended rule makes the text depend on the window; with a bounded one the comparison
  // would hold whatever dates the storepoint supplied.
  calendar.addNonWork(std::make_unique<Weekly>(date(2000, 1, 7), forever, 1, 0));
  EXPECT_EQ(calendar_data(calendar, storepoint), calendar_data(calendar, project_start, project_finish));
}

TEST(XerCalendarDataWriter, RoundTripThroughTheParser) {
  Calendar calendar("Six day");
  calendar.addNonWork(std::make_unique<InternalWeekly>(0));
  calendar.addNonWork(std::make_unique<InternalWeekly>(3));
  // Kept in ascending order, because the loop further down walks the parsed exceptions, earliest
  // first, in step with this array.
  const date holidays[] = {date(2023, 1, 2), date(2023, 4, 7), date(2023, 12, 26)};
  for (const date day : holidays) {
    calendar.addNonWork(single_day(day));
  }
  const ParsedXerCalendar parsed = parseCalendarData(calendar_data(calendar, project_start, project_finish));
  const std::array<bool, 7> work_days{false, true, true, false, true, true, true};
  EXPECT_EQ(parsed.workDays, work_days);
  ASSERT_EQ(parsed.exceptions.size(), 3u);
  auto it = parsed.exceptions.begin();
  for (const date day : holidays) {
    EXPECT_EQ(it->first, ptime(day));
    EXPECT_FALSE(it->second);
    ++it;
  }
  for (int weekday = 0; weekday < 7; ++weekday) {
    EXPECT_EQ(parsed.workingHours(weekday), work_days[static_cast<std::size_t>(weekday)] ? 8.0 : 0.0);
  }
  EXPECT_EQ(parsed.commonWorkingHours(), 8.0);
}

} // namespace
} // namespace tvx::xer
