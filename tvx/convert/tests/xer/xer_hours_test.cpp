/*
 * Checks how hour counts become whole spans in a chosen unit, given the hours in a working day.
 * Rounding, out-of-range input and the lookup of a calendar's hours per day are covered too. Weeks
 * and longer units are measured from a reference date, so the tests share one and compare it with
 * others where the date should or should not matter.
 */
#include "tvx/convert/xer/xer_hours.hpp"

#include "tvx/core/calendar/calendar.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tvx {
namespace {

const DateTime reference(boost::gregorian::date(2023, 3, 6));

// Halves round away from zero: 20 hours at 8 a day is 2.5 days and gives 3, -12 gives -2, while 11
// at 7.5 is about 1.47 and gives 1. Hours per day of zero or less count as 8, so 16 hours are
// still 2 days.
TEST(XerHours, HourCountsInEveryUnit) {
  const struct {
    double hours;
    double perDay;
    BaseUnit unit;
    BaseSpan expected;
  } cases[] = {
      {20, 8, BaseUnit::Days, {3, BaseUnit::Days}},     {12, 8, BaseUnit::Days, {2, BaseUnit::Days}},
      {-12, 8, BaseUnit::Days, {-2, BaseUnit::Days}},   {15, 7.5, BaseUnit::Days, {2, BaseUnit::Days}},
      {11.25, 7.5, BaseUnit::Days, {2, BaseUnit::Days}}, {11, 7.5, BaseUnit::Days, {1, BaseUnit::Days}},
      {3, 8, BaseUnit::Days, {0, BaseUnit::Days}},      {12.5, 8, BaseUnit::Hours, {13, BaseUnit::Hours}},
      {1.5, 8, BaseUnit::Minutes, {90, BaseUnit::Minutes}}, {0.5, 8, BaseUnit::Seconds, {1800, BaseUnit::Seconds}},
      {80, 8, BaseUnit::Weeks, {1, BaseUnit::Weeks}},   {16, 0, BaseUnit::Days, {2, BaseUnit::Days}},
      {16, -4, BaseUnit::Days, {2, BaseUnit::Days}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(xer_hours_to_span(c.hours, c.perDay, c.unit, reference), c.expected) << c.hours << " / " << c.perDay;
  }
}

// NaN becomes a zero span, and counts too large for 32 bits stop at the nearest limit instead of
// wrapping.
TEST(XerHours, OutOfRangeCounts) {
  EXPECT_EQ(xer_hours_to_span(std::nan(""), 8, BaseUnit::Days, reference), (BaseSpan{0, BaseUnit::Days}));
  EXPECT_EQ(xer_hours_to_span(1e300, 8, BaseUnit::Days, reference).count, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(xer_hours_to_span(-1e300, 8, BaseUnit::Hours, reference).count, std::numeric_limits<std::int32_t>::min());
}

// A caller that finds no reference for a unit that needs none gets the
// same spans; in the units that need one it matters.
TEST(XerHours, OnlyWeeksAndLongerNeedAReference) {
  // Stands for a caller without a date; it is passed only with units that ignore it.
  const DateTime none;
  const DateTime february(boost::gregorian::date(2023, 2, 1));
  const struct {
    BaseUnit unit;
    bool needs;
  } cases[] = {
      {BaseUnit::Seconds, false}, {BaseUnit::Minutes, false}, {BaseUnit::Hours, false}, {BaseUnit::Days, false},
      {BaseUnit::Weeks, true},    {BaseUnit::Months, true},   {BaseUnit::Years, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.unit));
    EXPECT_EQ(xer_span_needs_reference(c.unit), c.needs);
    if (!c.needs) {
      for (const double hours : {0.0, 12.5, -40.0, 232.0, 1e300}) {
        EXPECT_EQ(xer_hours_to_span(hours, 8, c.unit, none), xer_hours_to_span(hours, 8, c.unit, reference)) << hours;
        EXPECT_EQ(xer_hours_to_span(hours, 8, c.unit, february), xer_hours_to_span(hours, 8, c.unit, reference))
            << hours;
      }
    }
  }
  // 29 days: a month from February 1st, less from March 6th.
  EXPECT_NE(xer_hours_to_span(232, 8, BaseUnit::Months, february),
            xer_hours_to_span(232, 8, BaseUnit::Months, reference));
}

// The map is keyed by calendar address; a calendar it lacks and a null pointer both fall back to 8
// hours.
TEST(XerHours, HoursPerDayOfACalendar) {
  Calendar ten("Ten");
  Calendar unknown("Unknown");
  const XerHoursPerDay hours = {{&ten, 10.0}};
  EXPECT_EQ(hours_per_day_of(&ten, hours), 10.0);
  EXPECT_EQ(hours_per_day_of(&unknown, hours), 8.0);
  EXPECT_EQ(hours_per_day_of(nullptr, hours), 8.0);
}

} // namespace
} // namespace tvx
