/*
 * Pins the hashes of date-times and periods to fixed 64-bit results, then checks how related
 * instants compare. Instants that are equal must hash equally however they were computed, since
 * DateTimeHash serves as the hasher of an unordered set, where unequal hashes would let duplicates
 * in.
 */
#include "tvx/core/time/date_time_hash.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <unordered_set>

namespace tvx {
namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

TEST(DateTimeHash, KnownValues) {
  const DateTime new_year(gr::date(2000, 1, 1));
  EXPECT_EQ(hash_value_ptime(new_year), 0x317209cddc4f3b00ULL);
  EXPECT_EQ(hash_value_ptime(new_year + pt::hours(12)), 0x817767d09e3b61b0ULL);
  // The end is 23:59:59.999999 plus one microsecond, which is the next midnight. A time_period
  // excludes its end, so last() is one microsecond before that midnight.
  const pt::time_period day(new_year, DateTime(gr::date(2000, 1, 1), pt::time_duration(23, 59, 59) +
                                                                         pt::microseconds(999'999)) +
                                          pt::microseconds(1));
  ASSERT_EQ(day.last(), new_year + pt::hours(24) - pt::microseconds(1));
  EXPECT_EQ(hash_value_period(day), 0x0906f6eb75e86fcdULL);
}

TEST(DateTimeHash, EqualValuesHashEquallyAndSpecialValuesAreTotal) {
  const DateTime t(gr::date(2023, 10, 16), pt::time_duration(8, 30, 0));
  // 510 minutes are 8 h 30 min, so both sides are the same instant reached by different
  // arithmetic.
  EXPECT_EQ(hash_value_ptime(t), hash_value_ptime(DateTime(gr::date(2023, 10, 16)) + pt::minutes(510)));
  EXPECT_NE(hash_value_ptime(t), hash_value_ptime(t + pt::microseconds(1)));
  const std::unordered_set<std::uint64_t> specials{hash_value_ptime(DateTime(pt::not_a_date_time)),
                                                   hash_value_ptime(DateTime(pt::pos_infin)),
                                                   hash_value_ptime(DateTime(pt::neg_infin))};
  EXPECT_EQ(specials.size(), 3U);
  std::unordered_set<DateTime, DateTimeHash> set{t, t, DateTime(pt::pos_infin)};
  EXPECT_EQ(set.size(), 2U);
}

// Instants the date library cannot decompose into a year, month and day
// (past 9999-12-31, before 1400-01-01) hash like their neighbours: by day
// number and time of day, without throwing.
TEST(DateTimeHash, InstantsPastTheLibrarysYearsHash) {
  const DateTime last_day(gr::date(9999, 12, 31));
  const DateTime after = last_day + pt::hours(24);
  // Confirms the premise of the test: splitting this instant into a date throws, so the hash below
  // has to do without one.
  ASSERT_THROW((void)after.date(), std::out_of_range);
  const std::uint64_t hash = hash_value_ptime(after);
  EXPECT_EQ(hash, hash_value_ptime(last_day + pt::hours(23) + pt::minutes(60)));
  EXPECT_NE(hash, hash_value_ptime(last_day));
  EXPECT_NE(hash, hash_value_ptime(after + pt::hours(8)));
  const DateTime before = DateTime(gr::date(1400, 1, 1)) - pt::hours(1);
  // One hour later is exactly 1400-01-01 00:00, so the pair straddles the lower limit.
  EXPECT_NE(hash_value_ptime(before), hash_value_ptime(before + pt::hours(1)));
  const pt::time_period last(last_day, after + pt::hours(8));
  EXPECT_NE(hash_value_period(last), hash_value_period(pt::time_period(last_day, after)));
  std::unordered_set<DateTime, DateTimeHash> set{after, after + pt::hours(8), before};
  EXPECT_EQ(set.size(), 3U);
}

} // namespace
} // namespace tvx
