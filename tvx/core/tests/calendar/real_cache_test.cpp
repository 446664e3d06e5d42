/*
 * Exercises two caches that map a signed unit index, counted from an origin, to the start or the
 * last instant of that unit, growing as far as an index asks.
 */
#include "tvx/core/calendar/real_cache.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

namespace tvx {
namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

TEST(RealCache, StartsOfUnitsAreComputedOnceInBothDirections) {
  const DateTime origin(gr::date(2023, 1, 31));
  RealStartCache starts(BaseUnit::Months, origin);
  EXPECT_EQ(starts.size(), 0U);
  EXPECT_EQ(starts.at(1), DateTime(gr::date(2023, 2, 28)));
  EXPECT_EQ(starts.size(), 2U); // index 0 first, then 1
  // Reaching -2 fills -1 on the way, so the size goes from 2 to 4.
  EXPECT_EQ(starts.at(-2), DateTime(gr::date(2022, 11, 30)));
  EXPECT_EQ(starts.size(), 4U);
  EXPECT_EQ(starts.at(0), origin);
  // The origin's 31st is clipped to the 30th in April. Index 2 is filled too, and the later read
  // of -1 adds nothing.
  EXPECT_EQ(starts.at(3), DateTime(gr::date(2023, 4, 30)));
  EXPECT_EQ(starts.at(-1), DateTime(gr::date(2022, 12, 31)));
  EXPECT_EQ(starts.size(), 6U);
}

TEST(RealCache, LastInstantsEndOneTickBeforeTheNextUnit) {
  RealLastCache lasts(BaseUnit::Days, DateTime(gr::date(2023, 10, 16)));
  EXPECT_EQ(lasts.at(0), DateTime(gr::date(2023, 10, 17)) - pt::microseconds(1));
  EXPECT_EQ(lasts.at(-1), DateTime(gr::date(2023, 10, 16)) - pt::microseconds(1));
  RealStartCache moved_from(BaseUnit::Hours, DateTime(gr::date(2023, 10, 16)));
  const RealStartCache moved(std::move(moved_from));
  EXPECT_EQ(moved.unit(), BaseUnit::Hours);
}

} // namespace
} // namespace tvx
