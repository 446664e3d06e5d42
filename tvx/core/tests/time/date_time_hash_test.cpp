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
  const pt::time_period day(new_year, DateTime(gr::date(2000, 1, 1), pt::time_duration(23, 59, 59) +
                                                                         pt::microseconds(999'999)) +
                                          pt::microseconds(1));
  ASSERT_EQ(day.last(), new_year + pt::hours(24) - pt::microseconds(1));
  EXPECT_EQ(hash_value_period(day), 0x0906f6eb75e86fcdULL);
}

TEST(DateTimeHash, EqualValuesHashEquallyAndSpecialValuesAreTotal) {
  const DateTime t(gr::date(2023, 10, 16), pt::time_duration(8, 30, 0));
  EXPECT_EQ(hash_value_ptime(t), hash_value_ptime(DateTime(gr::date(2023, 10, 16)) + pt::minutes(510)));
  EXPECT_NE(hash_value_ptime(t), hash_value_ptime(t + pt::microseconds(1)));
  const std::unordered_set<std::uint64_t> specials{hash_value_ptime(DateTime(pt::not_a_date_time)),
                                                   hash_value_ptime(DateTime(pt::pos_infin)),
                                                   hash_value_ptime(DateTime(pt::neg_infin))};
  EXPECT_EQ(specials.size(), 3U);
  std::unordered_set<DateTime, DateTimeHash> set{t, t, DateTime(pt::pos_infin)};
  EXPECT_EQ(set.size(), 2U);
}

} // namespace
} // namespace tvx
