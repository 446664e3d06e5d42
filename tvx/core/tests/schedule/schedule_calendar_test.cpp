#include "tvx/core/schedule/schedule_calendar.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/calendar/yearly.hpp"
#include "tvx/core/schedule/working_time_between.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <span>
#include <string>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

// Two copies of one calendar with weekends, yearly holidays and a long
// shutdown: one asked directly, one through the run's view.
std::unique_ptr<Calendar> holiday_calendar() {
  auto calendar = std::move(default_calendars()[0]);
  calendar->addNonWork(std::make_unique<Yearly>(date(2000, 12, 25), date(9999, 1, 1), 1, 0, false, 0));
  calendar->addNonWork(std::make_unique<Daily>(date(2024, 7, 29), date(2024, 9, 2), 1, 0));
  return calendar;
}

TEST(ScheduleCalendar, AnswersAsTheCalendarDoes) {
  auto direct = holiday_calendar();
  auto viewed = holiday_calendar();
  ScheduleCalendar view(*viewed);
  std::mt19937 random(7);
  const ptime base(date(2024, 1, 1));
  for (int i = 0; i < 20000; ++i) {
    // Mostly midnights near 2024, some far away (outside the table), some
    // at other times of day; units Days and Hours.
    const long offset = i % 50 == 0 ? static_cast<long>(random() % 40000) - 20000 : static_cast<long>(random() % 900) - 100;
    ptime t = base + boost::gregorian::days(offset);
    if (i % 7 == 0) {
      t += boost::posix_time::hours(static_cast<long>(random() % 24));
    }
    const ptime u = t + boost::gregorian::days(static_cast<long>(random() % 60) - 20);
    const BaseUnit unit = i % 5 == 0 ? BaseUnit::Hours : BaseUnit::Days;
    const BaseSpan n{static_cast<std::int32_t>(random() % 81) - 40, unit};
    SCOPED_TRACE(::testing::Message() << t << " " << u << " " << n);
    ASSERT_EQ(view.addWorkingTime(t, n), direct->addWorkingTime(t, n));
    ASSERT_EQ(view.finishFromStart(t, n), direct->finishFromStart(t, n));
    ASSERT_EQ(view.nextWorkingStart(t, unit), direct->nextWorkingStart(t, unit));
    ASSERT_EQ(view.nextWorkingEnd(t, unit), direct->nextWorkingEnd(t, unit));
    ASSERT_EQ(view.previousWorkingEnd(t, unit), direct->previousWorkingEnd(t, unit));
    ASSERT_EQ(view.workingTimeBetween(t, u, unit), working_time_between(*direct, t, u, unit));
  }
}

TEST(ScheduleCalendar, AnswersAsTheCalendarDoesFarFromTheFirstQuestion) {
  // Runs whose dates reach centuries away, to the ends of the date range,
  // with counts of decades of working days.
  {
    auto direct = holiday_calendar();
    auto viewed = holiday_calendar();
    ScheduleCalendar view(*viewed);
    std::mt19937 random(11);
    const ptime base(date(2024, 1, 1));
    const ptime first(date(1400, 1, 1));
    const ptime last(date(9999, 12, 31));
    for (int i = 0; i < 4000; ++i) {
      ptime t = base + boost::gregorian::days(static_cast<long>(random() % 80000) - 20000);
      if (i % 97 == 0) {
        t = (i % 2 == 0 ? first : last) + boost::gregorian::days(static_cast<long>(random() % 30) * (i % 2 == 0 ? 1 : -1));
      }
      const ptime u = std::clamp(t + boost::gregorian::days(static_cast<long>(random() % 40000) - 20000), first, last);
      const BaseSpan n{static_cast<std::int32_t>(random() % 40001) - 20000, BaseUnit::Days};
      SCOPED_TRACE(::testing::Message() << t << " " << u << " " << n);
      ASSERT_EQ(view.addWorkingTime(t, n), direct->addWorkingTime(t, n));
      ASSERT_EQ(view.finishFromStart(t, n), direct->finishFromStart(t, n));
      ASSERT_EQ(view.nextWorkingStart(t, BaseUnit::Days), direct->nextWorkingStart(t, BaseUnit::Days));
      ASSERT_EQ(view.nextWorkingEnd(t, BaseUnit::Days), direct->nextWorkingEnd(t, BaseUnit::Days));
      ASSERT_EQ(view.previousWorkingEnd(t, BaseUnit::Days), direct->previousWorkingEnd(t, BaseUnit::Days));
      ASSERT_EQ(view.workingTimeBetween(t, u, BaseUnit::Days), working_time_between(*direct, t, u, BaseUnit::Days));
    }
  }
}

TEST(ScheduleCalendar, SpecialDatesAndTheOrigin) {
  auto calendar = holiday_calendar();
  ScheduleCalendar view(*calendar);
  for (const ptime special : {ptime(), ptime(boost::posix_time::pos_infin), ptime(boost::posix_time::neg_infin)}) {
    EXPECT_EQ(view.addWorkingTime(special, BaseSpan{2, BaseUnit::Days}).is_special(), true);
    EXPECT_EQ(view.workingTimeBetween(special, ptime(date(2024, 1, 1)), BaseUnit::Days), (BaseSpan{0, BaseUnit::Days}));
  }
  // The first question sets the calendar's origin as it would without the view.
  EXPECT_TRUE(calendar->origin().is_special());
  EXPECT_EQ(view.nextWorkingStart(ptime(date(2024, 1, 6)), BaseUnit::Days), ptime(date(2024, 1, 8)));
  EXPECT_EQ(calendar->origin(), ptime(date(2024, 1, 8)));
}

// Calendars whose working days the table cannot always hold: none at all,
// none before 2020 or none after 2030 (stretches longer than the calendar
// searches), and every day working.
std::unique_ptr<Calendar> no_work_calendar() {
  auto calendar = std::make_unique<Calendar>("None");
  calendar->addNonWork(std::make_unique<Daily>(date(1400, 1, 1), date(9999, 12, 31), 1, 0));
  return calendar;
}

std::unique_ptr<Calendar> work_from_2020_calendar() {
  auto calendar = std::move(default_calendars()[0]);
  calendar->addNonWork(std::make_unique<Daily>(date(1400, 1, 1), date(2020, 1, 1), 1, 0));
  return calendar;
}

std::unique_ptr<Calendar> work_until_2030_calendar() {
  auto calendar = std::move(default_calendars()[0]);
  calendar->addNonWork(std::make_unique<Daily>(date(2030, 1, 1), date(9999, 12, 31), 1, 0));
  return calendar;
}

std::unique_ptr<Calendar> every_day_calendar() { return std::move(default_calendars()[2]); }

// An instant for a failure message, also past 9999-12-31, where the date
// library cannot print it: its days and ticks from 2000-01-01.
std::string instant_text(ptime t) {
  if (t.is_special()) {
    return boost::posix_time::to_simple_string(t);
  }
  const std::int64_t ticks = tick_count(t) - tick_count(ptime(date(2000, 1, 1)));
  return "day " + std::to_string(floor_div(ticks, ticks_per_day)) + " + " +
         std::to_string(ticks - floor_div(ticks, ticks_per_day) * ticks_per_day) + " ticks";
}

TEST(ScheduleCalendar, AnswersAsTheCalendarDoesForEveryKindOfInstant) {
  const ptime base(date(2024, 1, 1));
  const ptime end_of_range = ptime(date(9999, 12, 31)) + boost::posix_time::hours(24);
  const ptime instants[] = {
      base,
      base + boost::gregorian::days(5),
      base + boost::gregorian::days(210),
      base + boost::posix_time::hours(9),
      base + boost::gregorian::days(6) - boost::posix_time::microseconds(1),
      base + boost::gregorian::days(6) + boost::posix_time::microseconds(1),
      // Times within a Friday, a Saturday, a Sunday and a Wednesday.
      ptime(date(2023, 9, 29)) + boost::posix_time::hours(6),
      ptime(date(2023, 9, 30)) + boost::posix_time::hours(10),
      ptime(date(2023, 10, 1)) + boost::posix_time::hours(23),
      ptime(date(2023, 10, 4)) + boost::posix_time::hours(15),
      ptime(date(2019, 12, 31)),
      ptime(date(2029, 12, 31)),
      ptime(date(2030, 1, 7)),
      ptime(date(1950, 3, 1)),
      ptime(date(2090, 6, 4)) + boost::posix_time::minutes(30),
      ptime(date(1400, 1, 1)),
      ptime(date(1400, 1, 3)) + boost::posix_time::hours(1),
      ptime(date(9999, 12, 31)),
      ptime(date(9999, 12, 30)) + boost::posix_time::hours(23),
      end_of_range,
      ptime(),
      ptime(boost::posix_time::pos_infin),
      ptime(boost::posix_time::neg_infin),
  };
  const std::int32_t counts[] = {0, 1, 3, 40, -1, -5, -300};
  using Factory = std::unique_ptr<Calendar> (*)();
  // The holiday calendar is asked about such instants above.
  const Factory factories[] = {no_work_calendar, work_from_2020_calendar, work_until_2030_calendar, every_day_calendar};
  for (const Factory factory : factories) {
    // In each order of questions: the table is read at the first question
    // and grows with the later ones. A first question in hours at 09:00 sets
    // the calendar's origin within a day.
    for (const int order : {0, 1, 2}) {
      const bool reversed = order == 1;
      auto direct = factory();
      auto viewed = factory();
      ScheduleCalendar view(*viewed);
      if (order == 2) {
        const ptime nine = base + boost::posix_time::hours(9);
        ASSERT_EQ(view.nextWorkingStart(nine, BaseUnit::Hours), direct->nextWorkingStart(nine, BaseUnit::Hours));
      }
      for (std::size_t i = 0; i < std::size(instants); ++i) {
        const ptime t = instants[reversed ? std::size(instants) - 1 - i : i];
        for (const BaseUnit unit : {BaseUnit::Days, BaseUnit::Hours}) {
          for (const std::int32_t count : counts) {
            const BaseSpan n{count, unit};
            SCOPED_TRACE(::testing::Message() << direct->name() << " " << instant_text(t) << " " << n);
            ASSERT_EQ(view.addWorkingTime(t, n), direct->addWorkingTime(t, n));
            ASSERT_EQ(view.finishFromStart(t, n), direct->finishFromStart(t, n));
          }
          SCOPED_TRACE(::testing::Message() << direct->name() << " " << instant_text(t) << " " << static_cast<int>(unit));
          ASSERT_EQ(view.nextWorkingStart(t, unit), direct->nextWorkingStart(t, unit));
          ASSERT_EQ(view.nextWorkingEnd(t, unit), direct->nextWorkingEnd(t, unit));
          ASSERT_EQ(view.previousWorkingEnd(t, unit), direct->previousWorkingEnd(t, unit));
          // In other units the view asks the calendar, whatever the instants.
          for (const ptime u : unit == BaseUnit::Days ? std::span(instants) : std::span(instants, 3)) {
            SCOPED_TRACE(instant_text(u));
            ASSERT_EQ(view.workingTimeBetween(t, u, unit), working_time_between(*direct, t, u, unit));
          }
        }
      }
    }
  }
}

TEST(ScheduleCalendar, HugeCountsAnswerAsTheCalendarDoes) {
  // Counts that run past either end of the date range, asked once the table
  // is read (the first question reads it) and of instants in and out of it.
  auto direct = holiday_calendar();
  auto viewed = holiday_calendar();
  ScheduleCalendar view(*viewed);
  const ptime base(date(2024, 1, 1));
  ASSERT_EQ(view.nextWorkingStart(base, BaseUnit::Days), direct->nextWorkingStart(base, BaseUnit::Days));
  const ptime instants[] = {base, ptime(date(2024, 8, 10)), ptime(date(9999, 12, 30)), ptime(date(1400, 1, 2)),
                            ptime(), ptime(boost::posix_time::pos_infin), ptime(boost::posix_time::neg_infin)};
  const std::int32_t counts[] = {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max() - 1, 3'000'000, -3'000'000, 100'000,
                                 -100'000};
  for (const ptime t : instants) {
    for (const std::int32_t count : counts) {
      const BaseSpan n{count, BaseUnit::Days};
      SCOPED_TRACE(::testing::Message() << t << " " << count);
      ASSERT_EQ(view.addWorkingTime(t, n), direct->addWorkingTime(t, n));
      ASSERT_EQ(view.finishFromStart(t, n), direct->finishFromStart(t, n));
    }
  }
}

TEST(WorkingTimeBetween, CountsPartsOfDaysInShortUnits) {
  auto calendar = std::move(default_calendars()[0]);
  const ptime monday(date(2024, 1, 1));
  struct Case {
    ptime from;
    ptime to;
    BaseUnit unit;
    std::int32_t count;
  };
  const Case cases[] = {
      {monday + boost::posix_time::hours(4), monday + boost::posix_time::hours(8), BaseUnit::Hours, 4},
      {monday + boost::posix_time::hours(8), monday + boost::posix_time::hours(4), BaseUnit::Hours, -4},
      // Friday 04:00 to Monday 06:00: 20 hours of Friday, 6 of Monday.
      {monday + boost::gregorian::days(4) + boost::posix_time::hours(4), monday + boost::gregorian::days(7) + boost::posix_time::hours(6), BaseUnit::Hours, 26},
      // A Saturday instant counts nothing of its day.
      {monday + boost::gregorian::days(5) + boost::posix_time::hours(10), monday + boost::gregorian::days(7) + boost::posix_time::hours(2), BaseUnit::Hours, 2},
      {monday + boost::posix_time::hours(1), monday + boost::posix_time::hours(2), BaseUnit::Minutes, 60},
      // Days count whole dates, as the calendar does.
      {monday + boost::posix_time::hours(8), monday + boost::gregorian::days(1) + boost::posix_time::hours(4), BaseUnit::Days, 1},
      {monday, monday + boost::gregorian::days(7), BaseUnit::Days, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(working_time_between(*calendar, c.from, c.to, c.unit), (BaseSpan{c.count, c.unit}))
        << c.from << " " << c.to;
  }
}

} // namespace
} // namespace tvx
