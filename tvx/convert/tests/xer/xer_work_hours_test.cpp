/*
 * Checks how the working hours in a calendar's data turn file times into whole days. The hours
 * give each weekday a start and an end; with them and a calendar, a start maps to the day work
 * begins, and a finish to the day after the last one worked. Hours and calendar may each be null,
 * and the tests cover those cases too. The last test runs the same conversions through a shared
 * store of remembered steps and expects the results of the plain calls.
 */
#include "tvx/convert/xer/xer_work_hours.hpp"

#include "xer_fixture.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::minutes;
using boost::posix_time::ptime;

ptime at_2023(int month, int day, int hour, int minute = 0) { return ptime(date(2023, month, day), hours(hour) + minutes(minute)); }

TEST(XerWorkHours, DaysWithoutPeriodsTakeTheWeeksEdges) {
  // Monday 07:00-15:00, Tuesday 09:00-18:00, nothing else.
  const std::string text = "(0||CalendarData()((0||DaysOfWeek()((0||1()())(0||2()((0||0(s|07:00|f|15:00)())))"
                           "(0||3()((0||0(s|09:00|f|12:00)())(0||1(s|13:00|f|18:00)())))(0||4()())(0||5()())"
                           "(0||6()())(0||7()())))))";
  // The data numbers the days from 1 for Sunday, while dayStart and dayEnd count from 0, so day 2
  // of the text is asked for as 1, Monday.
  const XerWorkHours work = work_hours_of(parseCalendarData(text));
  EXPECT_EQ(work.dayStart(1), hours(7));
  EXPECT_EQ(work.dayEnd(1), hours(15));
  EXPECT_EQ(work.dayStart(2), hours(9));
  // Tuesday has two periods with a break: the day runs from the start of the first, 09:00, to the
  // end of the last, 18:00.
  EXPECT_EQ(work.dayEnd(2), hours(18));
  // Saturday has no period and takes the earliest start and the latest end of the week, here from
  // two different days: 07:00 from Monday and 18:00 from Tuesday.
  EXPECT_EQ(work.dayStart(6), hours(7));
  EXPECT_EQ(work.dayEnd(6), hours(18));
  const XerWorkHours none = work_hours_of(parseCalendarData(""));
  // With no period in the whole week there is no edge to borrow, so the result is empty.
  EXPECT_FALSE(none.dayStart(1));
  EXPECT_FALSE(none.dayEnd(1));
}

TEST(XerWorkHours, StartsAndFinishesAtTheEdgesOfWork) {
  Calendar calendar("Standard");
  // Weekday 0 is Sunday and 6 is Saturday.
  calendar.addNonWork(std::make_unique<InternalWeekly>(0));
  calendar.addNonWork(std::make_unique<InternalWeekly>(6));
  // Friday 17 March 2023 is a holiday.
  calendar.addNonWork(std::make_unique<Daily>(date(2023, 3, 17), date(2023, 3, 18), 1, 1));
  const XerWorkHours work = work_hours_of(parseCalendarData(testing::clndr_data({2, 3, 4, 5, 6}, "08:00", "16:00")));

  // A start at 16:00, when work ends, moves on, while 15:59 stays. Friday the 10th at 16:00 skips
  // the weekend to Monday the 13th; Thursday the 16th at 23:30 skips the holiday as well, to the
  // 20th.
  const struct {
    ptime start;
    ptime day;
  } starts[] = {
      {at_2023(3, 8, 8), at_2023(3, 8, 0)},   {at_2023(3, 8, 15, 59), at_2023(3, 8, 0)}, {at_2023(3, 8, 16), at_2023(3, 9, 0)},
      {at_2023(3, 10, 16), at_2023(3, 13, 0)}, {at_2023(3, 16, 23, 30), at_2023(3, 20, 0)},
  };
  for (const auto& c : starts) {
    EXPECT_EQ(xer_start_day(c.start, &work, &calendar), c.day) << c.start;
  }
  // The expected day is the one after the last day worked and need not be a working day. A finish
  // on Monday the 13th at 08:00 belongs to Friday the 10th, giving Saturday the 11th; midnight on
  // the 20th goes back to Thursday the 16th, giving the holiday, the 17th.
  const struct {
    ptime finish;
    ptime next;
  } finishes[] = {
      {at_2023(3, 8, 16), at_2023(3, 9, 0)},  {at_2023(3, 8, 8, 1), at_2023(3, 9, 0)}, {at_2023(3, 8, 8), at_2023(3, 8, 0)},
      {at_2023(3, 13, 8), at_2023(3, 11, 0)}, {at_2023(3, 20, 0), at_2023(3, 17, 0)},
  };
  for (const auto& c : finishes) {
    EXPECT_EQ(xer_finish_next(c.finish, &work, &calendar), c.next) << c.finish;
  }
  // Without hours only a finish at midnight moves, and without a calendar
  // to the day before.
  EXPECT_EQ(xer_finish_next(at_2023(3, 13, 0), nullptr, nullptr), at_2023(3, 13, 0));
  // One minute past midnight already counts the 13th as worked, so the next day is the 14th.
  EXPECT_EQ(xer_finish_next(at_2023(3, 13, 0, 1), nullptr, nullptr), at_2023(3, 14, 0));
  EXPECT_EQ(xer_start_day(at_2023(3, 10, 23, 59), nullptr, &calendar), at_2023(3, 10, 0));
  // Special values come back as they are, with no day looked up.
  EXPECT_TRUE(xer_start_day(ptime(), &work, &calendar).is_not_a_date_time());
  EXPECT_TRUE(xer_finish_next(ptime(boost::posix_time::pos_infin), &work, &calendar).is_pos_infinity());
}

// The remembered steps give what the calendar gives, for each calendar on
// its own (the same midnight under two calendars, asked again and again).
TEST(XerWorkHours, RememberedStepsMatchTheCalendars) {
  Calendar weekdays("Weekdays");
  weekdays.addNonWork(std::make_unique<InternalWeekly>(0));
  weekdays.addNonWork(std::make_unique<InternalWeekly>(6));
  weekdays.addNonWork(std::make_unique<Daily>(date(2023, 3, 17), date(2023, 3, 18), 1, 1));
  Calendar every_day("Every day");
  Calendar only_wednesdays("Wednesdays");
  for (const int weekday : {0, 1, 2, 4, 5, 6}) {
    only_wednesdays.addNonWork(std::make_unique<InternalWeekly>(weekday));
  }
  const XerWorkHours office = work_hours_of(parseCalendarData(testing::clndr_data({2, 3, 4, 5, 6}, "08:00", "16:00")));
  const XerWorkHours late = work_hours_of(parseCalendarData(testing::clndr_data({1, 2, 3, 4, 5, 6, 7}, "10:00", "22:30")));
  // Days without periods take the week's edges; a pattern without periods
  // has none.
  const XerWorkHours two_days = work_hours_of(parseCalendarData(testing::clndr_data({2, 3}, "07:15", "15:45")));
  const XerWorkHours none = work_hours_of(parseCalendarData(""));
  const struct {
    const XerWorkHours* hours;
    Calendar* calendar;
  } pairs[] = {
      {&office, &weekdays}, {&late, &every_day}, {&office, &only_wednesdays}, {nullptr, &weekdays},
      {&late, nullptr},     {nullptr, nullptr},  {&late, &weekdays},        {&two_days, &weekdays},
      {&none, &every_day},  {&none, nullptr},
  };
  std::vector<ptime> instants = {ptime(), ptime(boost::posix_time::pos_infin), ptime(boost::posix_time::neg_infin)};
  // Two weeks in half hours, 672 instants, take in two weekends, the holiday and the edges 08:00,
  // 10:00, 16:00 and 22:30.
  for (ptime t = at_2023(3, 9, 0); t < at_2023(3, 23, 0); t += minutes(30)) {
    instants.push_back(t);
  }
  // Times off the half-hour grid: two with fractions of a second, then the 07:15 and 15:45 edges
  // of two_days.
  instants.push_back(at_2023(3, 8, 7, 59) + boost::posix_time::microseconds(999'999));
  instants.push_back(at_2023(3, 8, 16) + boost::posix_time::microseconds(1));
  instants.push_back(at_2023(3, 13, 7, 15));
  instants.push_back(at_2023(3, 15, 15, 45));
  // One store serves all pairs in both rounds, so a step remembered for the wrong calendar would
  // show: from Friday the 10th the next working day is the 13th for weekdays but the 15th for
  // only_wednesdays.
  XerDaySteps steps;
  for (int round = 0; round < 2; ++round) {
    for (const auto& pair : pairs) {
      for (const ptime& t : instants) {
        EXPECT_EQ(xer_start_day(t, pair.hours, pair.calendar, steps), xer_start_day(t, pair.hours, pair.calendar))
            << t << " round " << round;
        EXPECT_EQ(xer_finish_next(t, pair.hours, pair.calendar, steps), xer_finish_next(t, pair.hours, pair.calendar))
            << t << " round " << round;
      }
    }
  }
}

} // namespace
} // namespace tvx
