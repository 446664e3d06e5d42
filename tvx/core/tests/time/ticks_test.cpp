/*
 * Checks the conversion between date-times and integer tick counts, one tick being a microsecond,
 * and the day helpers beside it: midnight, weekday, same-day test and ordering key. The date
 * library acts as the reference, compared over pairs of instants from the shared tick_instants
 * table. That table reaches past 9999-12-31, where the library still adds and subtracts but cannot
 * produce a date, so tests that call date() leave those instants out.
 */
#include "tvx/core/time/ticks.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <iterator>
#include <limits>

namespace tvx {
namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

// Instants across the date range, at midnights and within days.
const DateTime tick_instants[] = {
    DateTime(gr::date(1400, 1, 1)),
    DateTime(gr::date(1400, 1, 1)) + pt::microseconds(1),
    DateTime(gr::date(1999, 12, 31), pt::hours(23) + pt::minutes(59)),
    DateTime(gr::date(2024, 2, 29)),
    DateTime(gr::date(2024, 2, 29), pt::hours(12)),
    DateTime(gr::date(2024, 3, 1)) - pt::microseconds(1),
    DateTime(gr::date(9999, 12, 31), pt::hours(6)),
    DateTime(gr::date(9999, 12, 31)) + pt::hours(24),
    DateTime(gr::date(9999, 12, 31)) + pt::hours(30),
};

TEST(TickCount, AgreesWithTheDateLibrarysArithmetic) {
  for (const DateTime t : tick_instants) {
    for (const DateTime u : tick_instants) {
      // Comparing differences checks the scale of the count without depending on where zero lies.
      EXPECT_EQ(tick_count(t) - tick_count(u), (t - u).ticks()) << t << " " << u;
    }
    // The steps stay put, move one tick, go back a day, and go forward 37 hours and 5 ticks, which
    // crosses at least one midnight. From the first 1400 instant, the step back leaves the
    // library's range of dates.
    for (const std::int64_t step : {std::int64_t{0}, std::int64_t{1}, -ticks_per_day, 37 * ticks_per_hour + 5}) {
      EXPECT_EQ(from_tick_count(tick_count(t) + step), t + pt::microseconds(step)) << t << " " << step;
    }
    EXPECT_EQ(from_tick_count(tick_count(t)), t);
  }
}

// Fixes the origin as well as the scale. The special values are included because the library's
// subtraction yields special durations for them, whose raw ticks the count must equal.
TEST(TickCount, IsTheDateLibrarysDifferenceFromCountZero) {
  const DateTime specials[] = {DateTime(pt::neg_infin), DateTime(pt::not_a_date_time), DateTime(pt::pos_infin),
                               DateTime(pt::min_date_time), DateTime(pt::max_date_time)};
  for (const DateTime t : tick_instants) {
    EXPECT_EQ(tick_count(t), (t - from_tick_count(0)).ticks()) << t;
  }
  for (const DateTime t : specials) {
    EXPECT_EQ(tick_count(t), (t - from_tick_count(0)).ticks()) << t;
  }
}

// Holds because count zero is itself a midnight; any other origin would leave a remainder.
TEST(TickCount, MidnightsAreWholeDays) {
  EXPECT_EQ(tick_count(DateTime(gr::date(2024, 2, 29))) % ticks_per_day, 0);
  EXPECT_EQ(tick_count(DateTime(gr::date(1400, 1, 1))) % ticks_per_day, 0);
}

// The infinities take the two ends of the 64-bit range and not-a-date-time sits one below the top,
// so code comparing raw counts sees it above the ordinary instants.
TEST(TickCount, SpecialValuesKeepTheLibrarysCounts) {
  using limits = std::numeric_limits<std::int64_t>;
  EXPECT_EQ(tick_count(DateTime(pt::neg_infin)), limits::min());
  EXPECT_EQ(tick_count(DateTime(pt::not_a_date_time)), limits::max() - 1);
  EXPECT_EQ(tick_count(DateTime(pt::pos_infin)), limits::max());
}

TEST(DateTimeEpoch, IsTheFirstSupportedMidnight) {
  EXPECT_EQ(date_time_epoch(), DateTime(gr::date(first_supported_year, 1, 1)));
  EXPECT_EQ(first_supported_day_number, static_cast<std::int64_t>(gr::date(first_supported_year, 1, 1).day_number()));
  // The epoch's count is its day number times the ticks of a day, which places count zero at day
  // number 0.
  EXPECT_EQ(tick_count(date_time_epoch()), first_supported_day_number * ticks_per_day);
}

// For ordinary instants the key is the number of ticks since the epoch, so differences between
// keys are real durations.
TEST(DateTimeOrderKey, OrdersInstantsWithTheSpecialValuesAround) {
  EXPECT_EQ(date_time_order_key(date_time_epoch()), 0);
  for (const DateTime t : tick_instants) {
    for (const DateTime u : tick_instants) {
      EXPECT_EQ(date_time_order_key(t) - date_time_order_key(u), (t - u).ticks()) << t << " " << u;
    }
  }
  // From minus infinity, through the first and last instants, to
  // not-a-date-time and plus infinity.
  const DateTime ordered[] = {DateTime(pt::neg_infin), DateTime(gr::date(1400, 1, 1)),
                              DateTime(gr::date(9999, 12, 31)) + pt::hours(30), DateTime(pt::not_a_date_time),
                              DateTime(pt::pos_infin)};
  // Checking each neighbour strictly is enough, as less-than carries along the row.
  for (std::size_t i = 1; i < std::size(ordered); ++i) {
    EXPECT_LT(date_time_order_key(ordered[i - 1]), date_time_order_key(ordered[i])) << i;
  }
}

TEST(MidnightOf, StartOfTheInstantsDay) {
  struct Case {
    DateTime time;
    DateTime midnight;
  };
  const DateTime leap(gr::date(2024, 2, 29));
  const DateTime last(gr::date(9999, 12, 31));
  // The cases cover both edges of a day: midnight maps to itself and the last microsecond stays on
  // its day. Past the final date, 30 hours still round down to 24. Special values come back
  // unchanged.
  const Case cases[] = {
      {leap, leap},
      {leap + pt::microseconds(1), leap},
      {leap + pt::hours(24) - pt::microseconds(1), leap},
      {leap + pt::hours(13), leap},
      {DateTime(gr::date(1400, 1, 1), pt::hours(3)), DateTime(gr::date(1400, 1, 1))},
      {last + pt::hours(23), last},
      // The midnight that ends the last day, and a time after it.
      {last + pt::hours(24), last + pt::hours(24)},
      {last + pt::hours(30), last + pt::hours(24)},
      {DateTime(pt::not_a_date_time), DateTime(pt::not_a_date_time)},
      {DateTime(pt::pos_infin), DateTime(pt::pos_infin)},
      {DateTime(pt::neg_infin), DateTime(pt::neg_infin)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(midnight_of(c.time), c.midnight) << c.time;
  }
  for (const DateTime t : tick_instants) {
    // Removing the time of day is a second route to midnight that needs no date, so it also works
    // for the instants past the last year.
    EXPECT_EQ(midnight_of(t), t - t.time_of_day()) << t;
  }
}

TEST(WeekdayNumber, IsTheDateLibrarysWeekday) {
  // The library makes no date past 9999-12-31.
  const DateTime end = DateTime(gr::date(9999, 12, 31)) + pt::hours(24);
  for (const DateTime t : tick_instants) {
    if (t < end) {
      EXPECT_EQ(weekday_number(t), t.date().day_of_week().as_number()) << t;
    }
  }
  // Every weekday of two weeks, at midnight and in the day.
  for (int day = 0; day < 14; ++day) {
    const DateTime midnight = DateTime(gr::date(2026, 12, 20) + gr::days(day));
    EXPECT_EQ(weekday_number(midnight), midnight.date().day_of_week().as_number()) << midnight;
    EXPECT_EQ(weekday_number(midnight + pt::hours(24) - pt::microseconds(1)),
              midnight.date().day_of_week().as_number())
        << midnight;
  }
}

TEST(SameDay, ComparesTheInstantsDates) {
  // The library makes no date past 9999-12-31.
  const DateTime end = DateTime(gr::date(9999, 12, 31)) + pt::hours(24);
  for (const DateTime a : tick_instants) {
    for (const DateTime b : tick_instants) {
      if (a < end && b < end) {
        EXPECT_EQ(same_day(a, b), a.date() == b.date()) << a << " " << b;
      }
    }
  }
  // One tick apart but on either side of a midnight, so the days differ. The next check has both
  // instants beyond the last date, where the library has no dates to compare.
  EXPECT_FALSE(same_day(end - pt::microseconds(1), end));
  EXPECT_TRUE(same_day(end, end + pt::hours(6)));
}

} // namespace
} // namespace tvx
