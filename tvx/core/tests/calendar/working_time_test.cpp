/*
 * Tests the calendar's working-time arithmetic: adding spans, finding unit starts and ends,
 * measuring periods and building masks. Most cases use a five-day and a seven-day calendar and
 * check hand-worked dates around the first weekend of October 2023. The first usable question
 * fixes a calendar's origin, and weeks, months and years are then stepped from it, so the order of
 * calls within a test matters. The last test compares the calendar with a slow unit-by-unit walk
 * over random questions.
 */
#include "tvx/core/calendar/calendar.hpp"

#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/monthly.hpp"
#include "tvx/core/calendar/weekly.hpp"
#include "tvx/core/calendar/yearly.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <random>

namespace tvx {
namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

using tvx::testing::at;

using tvx::testing::days;
using tvx::testing::hours;

// October 2023: Monday 2, 9, 16, 23, 30.
const DateTime october_monday = at(2023, 10, 2);
const DateTime tuesday = at(2023, 10, 3);
const DateTime wednesday = at(2023, 10, 4);
const DateTime thursday = at(2023, 10, 5);
const DateTime friday = at(2023, 10, 6);
const DateTime saturday = at(2023, 10, 7);
const DateTime next_monday = at(2023, 10, 9);
const DateTime next_tuesday = at(2023, 10, 10);

// The test framework builds a new fixture for each test, so origins and rules added in one test do
// not reach another.
class WorkingTimeTest : public ::testing::Test {
protected:
  WorkingTimeTest() {
    auto calendars = default_calendars();
    five_day_ = std::move(calendars[0]);
    seven_day_ = std::move(calendars[2]);
  }

  // Declared first, so the clock is already fixed when the constructor body makes the calendars,
  // and is released only after they are destroyed.
  tvx::testing::ScopedFixedClock clock_{gr::date(2023, 10, 16)};
  std::unique_ptr<Calendar> five_day_;
  std::unique_ptr<Calendar> seven_day_;
};

TEST_F(WorkingTimeTest, CalendarWithoutRulesInDays) {
  Calendar& c = *seven_day_;
  // The time of day is dropped: 10:30 on Monday counts as Monday, and two days on is Wednesday at
  // midnight.
  EXPECT_EQ(c.addWorkingTime(october_monday + pt::minutes(630), days(2)), wednesday);
  EXPECT_EQ(c.finishFromStart(october_monday, days(1)), tuesday);
  EXPECT_EQ(c.finishFromStart(october_monday, days(0)), october_monday);
  // The finish itself is exclusive, so the last instant lies one microsecond before it.
  EXPECT_EQ(c.finishLastInstant(october_monday, days(1)), tuesday - pt::microseconds(1));
  EXPECT_EQ(c.nextWorkingEnd(october_monday + pt::hours(5), BaseUnit::Days), tuesday);
  DateTime out;
  c.addWorkingTime(october_monday, days(-3), out);
  EXPECT_EQ(out, at(2023, 9, 29));
}

TEST_F(WorkingTimeTest, FiveDayCalendarInDays) {
  Calendar& c = *five_day_;
  EXPECT_EQ(c.addWorkingTime(friday, days(1)), next_monday);
  // A day-long period from 10:30 on Friday runs into Saturday, so it does not work and the search
  // moves on to Monday. At midnight on Friday, or at 10:30 on Tuesday, the period fits, and the
  // answer is the start of that same day.
  EXPECT_EQ(c.addWorkingTime(friday + pt::minutes(630), days(0)), next_monday);
  EXPECT_EQ(c.addWorkingTime(friday, days(0)), friday);
  EXPECT_EQ(c.addWorkingTime(saturday + pt::hours(9), days(0)), next_monday);
  EXPECT_EQ(c.addWorkingTime(tuesday + pt::minutes(630), days(0)), tuesday);
  // Thursday, Friday and Monday are the three days worked, so the finish is the start of Tuesday.
  EXPECT_EQ(c.finishFromStart(thursday, days(3)), next_tuesday);
  EXPECT_EQ(c.finishFromStart(next_monday, days(0)), saturday); // the end of the Friday before
  EXPECT_EQ(c.previousWorkingEnd(next_monday, BaseUnit::Days), saturday);
  EXPECT_EQ(c.previousWorkingEnd(tuesday, BaseUnit::Days), tuesday);
  EXPECT_EQ(c.addWorkingTime(next_monday, days(-1)), friday);
  EXPECT_EQ(c.addWorkingTime(next_monday, days(-5)), october_monday);
  EXPECT_EQ(c.nextWorkingStart(saturday, BaseUnit::Days), next_monday);
  EXPECT_EQ(c.nextWorkingEnd(saturday, BaseUnit::Days), next_tuesday);
  // Ten years ahead and back: 52 weeks and a day a year, leap days aside.
  EXPECT_EQ(c.addWorkingTime(october_monday, days(2610)), october_monday + gr::days(7 * 522));
  // 2610 working days are 522 five-day weeks, which is why the calendar distance is a multiple of
  // seven.
  EXPECT_EQ(c.addWorkingTime(october_monday, days(-2610)), october_monday - gr::days(7 * 522));
}

TEST_F(WorkingTimeTest, FiveDayCalendarWorkingDurations) {
  Calendar& c = *five_day_;
  EXPECT_EQ(c.workingDuration(Period(october_monday, next_monday, BaseUnit::Days)), days(5));
  EXPECT_EQ(c.workingDuration(Period(next_monday, october_monday, BaseUnit::Days)), days(-5));
  // Durations are measured between dates and the time of day is ignored: within one date the
  // result is 0, and from Monday 20:00 to Wednesday 01:00 it is two full days, 48 hours.
  EXPECT_EQ(c.workingDuration(Period(october_monday + pt::hours(8), october_monday + pt::hours(17), BaseUnit::Hours)), hours(0));
  EXPECT_EQ(c.workingDuration(Period(october_monday, wednesday, BaseUnit::Hours)), hours(48));
  EXPECT_EQ(c.workingDuration(Period(october_monday + pt::hours(20), wednesday + pt::hours(1), BaseUnit::Hours)), hours(48));
  EXPECT_EQ(c.workingDuration(Period(october_monday, saturday, BaseUnit::Minutes)), (BaseSpan{7200, BaseUnit::Minutes}));
  EXPECT_EQ(c.workingDuration(Period(october_monday, next_monday, BaseUnit::Seconds)), (BaseSpan{432000, BaseUnit::Seconds}));
  EXPECT_EQ(c.workingDuration(Period(october_monday, at(2033, 10, 3), BaseUnit::Days)), days(2610));
  // Both ends are Mondays, 521 weeks apart.
  EXPECT_EQ(c.workingDuration(Period(at(2013, 10, 7), october_monday, BaseUnit::Days)), days(5 * 521));
  // Weeks, Months and Years ignore the rules.
  EXPECT_EQ(c.workingDuration(Period(october_monday, at(2023, 12, 31), BaseUnit::Weeks)), (BaseSpan{12, BaseUnit::Weeks}));
  // Only whole units count, and a reversed period gives a negative result. 2 October to 31
  // December holds two full months, and likewise twelve full weeks with six days left over.
  EXPECT_EQ(c.workingDuration(Period(at(2023, 12, 31), october_monday, BaseUnit::Months)), (BaseSpan{-2, BaseUnit::Months}));
}

// The ends and unit answer as the period made of them, in every unit, both
// ways, within a day, over weekends and with special ends.
TEST_F(WorkingTimeTest, WorkingDurationOfTheEndsEqualsThatOfThePeriod) {
  const DateTime ends[] = {october_monday,
                           october_monday + pt::hours(8),
                           october_monday + pt::hours(23) + pt::minutes(59),
                           wednesday + pt::hours(1),
                           saturday,
                           saturday + pt::hours(12),
                           next_monday,
                           at(2024, 2, 29, 10),
                           at(2013, 10, 7),
                           DateTime(boost::date_time::not_a_date_time),
                           DateTime(boost::date_time::pos_infin),
                           DateTime(boost::date_time::neg_infin)};
  // The last three units follow the calendar grid rather than the rules, so both ways of measuring
  // are compared.
  const BaseUnit units[] = {BaseUnit::Seconds, BaseUnit::Minutes, BaseUnit::Hours, BaseUnit::Days,
                            BaseUnit::Weeks,   BaseUnit::Months,  BaseUnit::Years};
  for (Calendar* c : {five_day_.get(), seven_day_.get()}) {
    for (const DateTime from : ends) {
      for (const DateTime to : ends) {
        for (const BaseUnit unit : units) {
          // A new capture for each combination keeps messages of one from being counted in
          // another.
          testing::LogCapture log;
          const BaseSpan of_period = c->workingDuration(Period(from, to, unit));
          // Making the period of special ends logs; the ends alone do not.
          log.clear();
          EXPECT_EQ(c->workingDuration(from, to, unit), of_period) << from << " to " << to;
          EXPECT_TRUE(log.texts(LogLevel::error).empty());
        }
      }
    }
  }
}

TEST_F(WorkingTimeTest, FiveDayCalendarInHoursMinutesAndSeconds) {
  Calendar& c = *five_day_;
  // The steps are Friday 23:00, then Monday 00:00, 01:00 and 02:00; the weekend hours in between
  // use up none of the span.
  EXPECT_EQ(c.addWorkingTime(friday + pt::hours(22), hours(4)), next_monday + pt::hours(2));
  EXPECT_EQ(c.finishFromStart(friday + pt::hours(22), hours(4)), next_monday + pt::hours(2));
  // The hour from 23:30 reaches into Saturday, so the answer is Monday. The one from 22:30 ends in
  // time and is rounded down to 22:00.
  EXPECT_EQ(c.addWorkingTime(friday + pt::minutes(23 * 60 + 30), hours(0)), next_monday);
  EXPECT_EQ(c.addWorkingTime(friday + pt::minutes(22 * 60 + 30), hours(0)), friday + pt::hours(22));
  EXPECT_EQ(c.addWorkingTime(next_monday + pt::hours(1), hours(-2)), friday + pt::hours(23));
  EXPECT_EQ(c.addWorkingTime(october_monday + pt::hours(3), hours(24 * 5)), next_monday + pt::hours(3));
  EXPECT_EQ(c.previousWorkingEnd(next_monday, BaseUnit::Hours), saturday);
  // The hour that ends at 00:30 on Saturday reaches into Saturday.
  EXPECT_EQ(c.previousWorkingEnd(next_monday + pt::minutes(30), BaseUnit::Hours), friday + pt::minutes(23 * 60 + 30));
  EXPECT_EQ(c.previousWorkingEnd(next_monday + pt::hours(1), BaseUnit::Hours), next_monday + pt::hours(1));
  EXPECT_EQ(c.nextWorkingEnd(saturday + pt::hours(5), BaseUnit::Hours), next_monday + pt::hours(1));
  EXPECT_EQ(c.addWorkingTime(friday + pt::minutes(23 * 60 + 59), BaseSpan{2, BaseUnit::Minutes}),
            next_monday + pt::minutes(1));
  // Saturday does not work, so the calculation first moves forward to Monday 00:00 and then steps
  // one working second back, to 23:59:59 on Friday.
  EXPECT_EQ(c.addWorkingTime(saturday, BaseSpan{-1, BaseUnit::Seconds}), saturday - pt::seconds(1));
  EXPECT_EQ(c.finishLastInstant(friday, hours(24)), saturday - pt::microseconds(1));
}

TEST_F(WorkingTimeTest, WorkMaskOfAPeriod) {
  Calendar& c = *five_day_;
  const WorkMask week = c.workMask(Period(october_monday, next_monday, BaseUnit::Days));
  EXPECT_EQ(week.start(), october_monday);
  EXPECT_EQ(week.baseUnit(), BaseUnit::Days);
  ASSERT_EQ(week.size(), 7U);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(week.bits()[i], i < 5) << i;
  }
  const WorkMask reversed = c.workMask(Period(next_monday, october_monday, BaseUnit::Days));
  // The order of the ends does not matter for a mask: it starts at the earlier one.
  EXPECT_EQ(reversed, week);
  // The slots start at 22:30 as asked, without rounding. The slot from 23:30 is set although it
  // ends on Saturday, whereas addWorkingTime does not accept that same hour.
  const WorkMask evening = c.workMask(Period(friday + pt::minutes(22 * 60 + 30), saturday + pt::minutes(150), BaseUnit::Hours));
  EXPECT_EQ(evening.start(), friday + pt::minutes(22 * 60 + 30));
  ASSERT_EQ(evening.size(), 4U);
  EXPECT_TRUE(evening.bits()[0]);
  EXPECT_TRUE(evening.bits()[1]);
  EXPECT_FALSE(evening.bits()[2]);
  EXPECT_FALSE(evening.bits()[3]);
  const WorkMask months = c.workMask(Period(october_monday, at(2024, 4, 1), BaseUnit::Months));
  // From 2 October five whole months reach 2 March; the rest, up to 1 April, is no full month and
  // gets no slot.
  EXPECT_EQ(months.size(), 5U);
  EXPECT_EQ(months.count(), 5U);
  EXPECT_EQ(c.workMask(Period(october_monday, october_monday, BaseUnit::Days)).size(), 0U);
}

TEST_F(WorkingTimeTest, TheFirstQuestionFixesTheOrigin) {
  Calendar& c = *five_day_;
  EXPECT_TRUE(c.origin().is_not_a_date_time());
  EXPECT_EQ(c.addWorkingTime(saturday + pt::hours(9), days(0)), next_monday);
  // The origin becomes the start of the working day that was found, not the Saturday morning that
  // was asked about.
  EXPECT_EQ(c.origin(), next_monday);
  // Earlier dates lie before the origin.
  EXPECT_EQ(c.addWorkingTime(at(2023, 9, 15), days(1)), at(2023, 9, 18));
  // 15 September is a Friday three weeks before 6 October, hence 15 working days. Counting across
  // the origin gives the same result as on one side of it.
  EXPECT_EQ(c.workingDuration(Period(at(2023, 9, 15), friday, BaseUnit::Days)), days(15));
  EXPECT_EQ(c.origin(), next_monday);

  Calendar later("Later");
  later.ensureOrigin(at(2023, 10, 4, 15));
  // The time of day is dropped from the origin, and once set it is not replaced by a later call,
  // even with an earlier date.
  EXPECT_EQ(later.origin(), wednesday);
  later.ensureOrigin(october_monday);
  EXPECT_EQ(later.origin(), wednesday);
}

TEST_F(WorkingTimeTest, WeeksMonthsAndYearsFollowTheOriginsGrid) {
  Calendar& c = *five_day_;
  c.ensureOrigin(october_monday);
  // With the origin on Monday 2 October, Thursday lies in the week starting that day, and one week
  // on is the 9th.
  EXPECT_EQ(c.addWorkingTime(thursday + pt::hours(5), BaseSpan{1, BaseUnit::Weeks}), next_monday);
  EXPECT_EQ(c.addWorkingTime(saturday, BaseSpan{0, BaseUnit::Weeks}), october_monday);
  // The unit that holds a time point before the origin is the one it lies in.
  EXPECT_EQ(c.addWorkingTime(at(2023, 9, 27), BaseSpan{0, BaseUnit::Weeks}), at(2023, 9, 25));
  // Months start on the 2nd here, so 1 September still belongs to the month that began on 2
  // August.
  EXPECT_EQ(c.addWorkingTime(at(2023, 9, 1), BaseSpan{0, BaseUnit::Months}), at(2023, 8, 2));
  EXPECT_EQ(c.addWorkingTime(at(2023, 12, 25), BaseSpan{1, BaseUnit::Months}), at(2024, 1, 2));
  // 1 October 2023 is the last day of the year that began on 2 October 2022, so one year on is
  // only a day later.
  EXPECT_EQ(c.addWorkingTime(at(2023, 10, 1), BaseSpan{1, BaseUnit::Years}), at(2023, 10, 2));
  EXPECT_EQ(c.finishFromStart(october_monday, BaseSpan{2, BaseUnit::Months}), at(2023, 12, 2));
  EXPECT_EQ(c.previousWorkingEnd(next_monday, BaseUnit::Weeks), next_monday);
  // Leaving the date range ends differently by unit: a year count this large throws, while too
  // many weeks give positive infinity.
  EXPECT_THROW((void)c.addWorkingTime(october_monday, BaseSpan{100'000, BaseUnit::Years}), std::out_of_range);
  EXPECT_TRUE(c.addWorkingTime(october_monday, BaseSpan{1'000'000, BaseUnit::Weeks}).is_pos_infinity());
}

TEST_F(WorkingTimeTest, AddingARuleTakesEffectAndKeepsTheOrigin) {
  Calendar& c = *five_day_;
  // This question comes before the rule is added, so the calendar has already answered once
  // without it; the repeat below must not reuse that result.
  EXPECT_EQ(c.addWorkingTime(october_monday, days(5)), next_monday);
  const DateTime origin = c.origin();
  // The end date is exclusive, so only Wednesday the 4th is taken out. Five days from Monday are
  // then Tuesday, Thursday, Friday, Monday and Tuesday the 10th.
  ASSERT_TRUE(c.addNonWork(std::make_unique<Daily>(gr::date(2023, 10, 4), gr::date(2023, 10, 5), 1, 0)));
  EXPECT_EQ(c.addWorkingTime(october_monday, days(5)), next_tuesday);
  EXPECT_EQ(c.workingDuration(Period(october_monday, next_monday, BaseUnit::Days)), days(4));
  EXPECT_EQ(c.origin(), origin);
}

TEST_F(WorkingTimeTest, SpecialTimePointsPassUnchangedAndSetNoOrigin) {
  Calendar& c = *five_day_;
  for (const DateTime special : {DateTime(pt::not_a_date_time), DateTime(pt::pos_infin), DateTime(pt::neg_infin)}) {
    // Not-a-date-time is matched by its kind, the infinities by equality.
    const auto same = [&](DateTime result) { return result.is_not_a_date_time() ? special.is_not_a_date_time() : result == special; };
    EXPECT_TRUE(same(c.addWorkingTime(special, days(3))));
    EXPECT_TRUE(same(c.finishFromStart(special, days(3))));
    EXPECT_TRUE(same(c.finishLastInstant(special, days(3))));
    EXPECT_TRUE(same(c.nextWorkingStart(special, BaseUnit::Hours)));
    EXPECT_TRUE(same(c.nextWorkingEnd(special, BaseUnit::Months)));
    EXPECT_TRUE(same(c.previousWorkingEnd(special, BaseUnit::Days)));
    EXPECT_TRUE(same(c.addWorkingTime(special, BaseSpan{1, BaseUnit::Years})));
    EXPECT_EQ(c.workingDuration(Period(october_monday, special, BaseUnit::Days)), days(0));
    // One special end is enough to make the mask empty and, above, the duration zero.
    EXPECT_EQ(c.workMask(Period(special, october_monday, BaseUnit::Days)).size(), 0U);
    c.ensureOrigin(special);
  }
  EXPECT_TRUE(c.origin().is_not_a_date_time());
}

TEST_F(WorkingTimeTest, InvalidUnitsAreRefused) {
  Calendar& c = *five_day_;
  const auto bad = static_cast<BaseUnit>(7);
  // The fields are set one by one, so the invalid unit gets into the period without passing
  // through the constructor that takes ends and a unit.
  Period period;
  period.start = october_monday;
  period.finish = friday;
  period.span = BaseSpan{4, bad};
  const auto message = [](auto&& operation) -> std::string {
    try {
      operation();
    } catch (const std::range_error& e) {
      return e.what();
    }
    return "no exception";
  };
  EXPECT_EQ(message([&] { (void)c.addWorkingTime(october_monday, BaseSpan{1, bad}); }), "invalid base unit type");
  EXPECT_EQ(message([&] { (void)c.finishFromStart(october_monday, BaseSpan{1, bad}); }), "invalid base unit type");
  EXPECT_EQ(message([&] { (void)c.previousWorkingEnd(october_monday, bad); }), "invalid base unit type");
  EXPECT_EQ(message([&] { (void)c.workingDuration(period); }), "invalid base unit type");
  EXPECT_EQ(message([&] { (void)c.workMask(period); }), "invalid base unit type");
  // The unit is checked before anything is stored, so refused questions leave the calendar without
  // an origin.
  EXPECT_TRUE(c.origin().is_not_a_date_time());
}

TEST_F(WorkingTimeTest, CalendarWithoutWorkingTimeEndsItsSearches) {
  tvx::testing::LogCapture log;
  Calendar never("Never");
  // With all seven weekdays taken out, no search can find a working unit.
  for (std::uint16_t weekday = 0; weekday < 7; ++weekday) {
    never.addNonWork(std::make_unique<InternalWeekly>(weekday));
  }
  EXPECT_TRUE(never.addWorkingTime(october_monday, days(1)).is_pos_infinity());
  EXPECT_TRUE(never.addWorkingTime(october_monday, hours(-1)).is_pos_infinity()); // the first working unit is never found
  EXPECT_TRUE(never.nextWorkingStart(october_monday, BaseUnit::Minutes).is_pos_infinity());
  EXPECT_TRUE(never.nextWorkingEnd(october_monday, BaseUnit::Days).is_pos_infinity());
  EXPECT_TRUE(never.finishFromStart(october_monday, days(3)).is_pos_infinity());
  // Only this search goes backwards from the start, so it ends at negative infinity.
  EXPECT_TRUE(never.previousWorkingEnd(october_monday, BaseUnit::Days).is_neg_infinity());
  EXPECT_EQ(never.workingDuration(Period(october_monday, next_monday, BaseUnit::Days)), days(0));
  EXPECT_EQ(never.origin(), october_monday); // the grid of weeks still works
  EXPECT_EQ(never.addWorkingTime(october_monday, BaseSpan{1, BaseUnit::Weeks}), next_monday);
  // All the failed searches above, in either direction and in different units, leave a single
  // warning.
  const std::vector<std::string> expected{
      "Calendar 'Never' has no working time within 50 years of 2023-Oct-02 00:00:00; the date is taken as missing"};
  EXPECT_EQ(log.texts(LogLevel::warning), expected);

  // Working time that ends: searches forward end, searches back find it.
  Calendar ending("Ending");
  ending.addNonWork(std::make_unique<Daily>(gr::date(2024, 1, 1), gr::date(9999, 1, 1), 1, 0));
  EXPECT_TRUE(ending.addWorkingTime(october_monday, days(200)).is_pos_infinity());
  // 31 December is 90 days after 2 October and the last working day; asking for 200 runs into the
  // rule that starts on 1 January.
  EXPECT_EQ(ending.addWorkingTime(october_monday, days(90)), at(2023, 12, 31));
  EXPECT_EQ(ending.previousWorkingEnd(at(2030, 1, 1), BaseUnit::Days), at(2024, 1, 1));
  EXPECT_EQ(ending.addWorkingTime(at(2023, 12, 31), days(-10)), at(2023, 12, 21));
  // The second calendar adds one warning of its own, so the limit of one holds for each calendar
  // and not for the whole log.
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 2U);

  // No two working days in a row: a day-long period from mid-day never works.
  Calendar alternate("Alternate");
  alternate.addNonWork(std::make_unique<Daily>(gr::date(2000, 1, 1), gr::date(9999, 1, 1), 2, 0));
  // From noon to noon the period touches two dates, one of which is off. From midnight it covers a
  // single date, so the same Monday works.
  EXPECT_TRUE(alternate.addWorkingTime(october_monday + pt::hours(12), days(0)).is_pos_infinity());
  EXPECT_EQ(alternate.addWorkingTime(october_monday, days(0)), october_monday);
  EXPECT_EQ(alternate.addWorkingTime(october_monday, days(2)), october_monday + gr::days(4));
}

TEST_F(WorkingTimeTest, RangeEnds) {
  Calendar& c = *seven_day_;
  EXPECT_EQ(c.addWorkingTime(at(9999, 12, 31, 22), hours(1)), at(9999, 12, 31, 23));
  // 23:00 is the last hour that starts within the date range, and one more step leaves it.
  EXPECT_TRUE(c.addWorkingTime(at(9999, 12, 31, 22), hours(2)).is_pos_infinity());
  EXPECT_TRUE(c.addWorkingTime(at(1400, 1, 1, 1), hours(-2)).is_neg_infinity());
  EXPECT_EQ(c.previousWorkingEnd(at(1400, 1, 1, 1), BaseUnit::Hours), at(1400, 1, 1, 1));
  // The end of the last day would be midnight of a day beyond the range.
  EXPECT_TRUE(c.nextWorkingEnd(at(9999, 12, 31, 5), BaseUnit::Days).is_pos_infinity());
}

// The operations as they are defined, unit by unit with the calendar's
// non-working test, to compare with the counted answers.
struct Reference {
  Calendar& calendar;
  BaseUnit unit;
  // Must be the length of one unit. Only units that divide a day evenly fit the arithmetic below.
  pt::time_duration length;

  // The unit's last instant is one microsecond before the next one starts; without that step back,
  // a unit ending at midnight would touch the following day.
  bool works(DateTime start) { return !calendar.isNonWorking(start, start + length - pt::microseconds(1), unit); }
  DateTime unitHolding(DateTime t) const {
    // Integer division rounds the time of day down to a whole unit. In hours 10:30 becomes 10:00;
    // in days the quotient is 0, which leaves midnight.
    return DateTime(t.date()) + pt::microseconds(t.time_of_day().ticks() / length.ticks() * length.ticks());
  }
  // Looks for the first period that works from the time as given, and only then rounds down.
  // Rounding first would let Friday 10:30 count as Friday. The loops have no limit, so the
  // calendar needs working time in the direction of the walk.
  DateTime add(DateTime t, std::int32_t n) {
    while (!works(t)) t += length;
    DateTime s = unitHolding(t);
    for (std::int32_t k = n; k > 0;) {
      s += length;
      if (works(s)) --k;
    }
    // At most one of the two loops runs, depending on the sign of n, and neither does for 0.
    for (std::int32_t k = -n; k > 0;) {
      s -= length;
      if (works(s)) --k;
    }
    return s;
  }
  // Steps back by whole units without rounding, so the result keeps the offset of t within its
  // unit.
  DateTime previous(DateTime t) {
    while (!works(t - length)) t -= length;
    return t;
  }
  std::int32_t duration(DateTime s, DateTime f) {
    gr::date lo = std::min(s.date(), f.date());
    const gr::date hi = std::max(s.date(), f.date());
    std::int32_t count = 0;
    for (; lo < hi; lo += gr::days(1)) {
      // Testing the first unit of a date stands for the whole date, because the rules used here
      // take out whole days. A working date adds 1 in days or 24 in hours.
      if (works(DateTime(lo))) count += static_cast<std::int32_t>(pt::hours(24).ticks() / length.ticks());
    }
    // The dates were put in order for the walk, so the sign is restored here.
    return f < s ? -count : count;
  }
};

TEST_F(WorkingTimeTest, CountedAnswersAgreeWithUnitByUnitWalks) {
  Calendar c("Holidays");
  c.addNonWork(std::make_unique<InternalWeekly>(0));
  c.addNonWork(std::make_unique<InternalWeekly>(6));
  c.addNonWork(std::make_unique<Yearly>(gr::date(2000, 12, 25), gr::date(9999, 1, 1), 1, 0, false, 0));
  c.addNonWork(std::make_unique<Daily>(gr::date(2024, 7, 29), gr::date(2024, 8, 12), 1, 0));
  c.addNonWork(std::make_unique<Monthly>(gr::date(2022, 1, 28), gr::date(2027, 1, 1), 1, 0, false, 5));
  c.addNonWork(std::make_unique<Weekly>(gr::date(2022, 1, 5), gr::date(2027, 1, 1), 3, 0));
  std::mt19937 random(23);
  const auto some_time = [&](bool aligned) {
    // The times fall between June 2022 and July 2026, while the monthly and weekly rules are in
    // force; the two weeks off in 2024 lie inside that range.
    const DateTime day = at(2022, 6, 1) + gr::days(static_cast<long>(random() % 1500));
    return aligned ? day + pt::hours(static_cast<long>(random() % 24)) : day + pt::minutes(static_cast<long>(random() % 1440));
  };
  for (const BaseUnit unit : {BaseUnit::Days, BaseUnit::Hours}) {
    Reference reference{c, unit, unit == BaseUnit::Days ? pt::hours(24) : pt::hours(1)};
    // In hours the reach is 200, a little over eight full days, so that spans can cross weekends;
    // in days it is 40.
    const std::int32_t reach = unit == BaseUnit::Days ? 40 : 200;
    for (int round = 0; round < 400; ++round) {
      const DateTime t = some_time(round % 2 == 0);
      // Gives spans from -reach to reach, zero included; for days the remainder 0 to 80 becomes
      // -40 to 40.
      const auto n = static_cast<std::int32_t>(random() % (2 * reach + 1)) - reach;
      ASSERT_EQ(c.addWorkingTime(t, BaseSpan{n, unit}), reference.add(t, n)) << t << " + " << n;
      // The finish of n units is the end of the unit n - 1 steps on. For 0 that is the end of the
      // working unit before.
      ASSERT_EQ(c.finishFromStart(t, BaseSpan{n, unit}), reference.add(t, n - 1) + reference.length) << t << " + " << n;
      ASSERT_EQ(c.previousWorkingEnd(t, unit), reference.previous(t)) << t;
      // The second time may lie before t, so negative durations are compared as well.
      const DateTime other = some_time(false);
      ASSERT_EQ(c.workingDuration(Period(t, other, unit)), (BaseSpan{reference.duration(t, other), unit})) << t << " " << other;
    }
  }
}

} // namespace
} // namespace tvx
