#include "tvx/core/schedule/schedule_dates.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <utility>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

const ptime none;
const ptime low(boost::posix_time::neg_infin);
const ptime high(boost::posix_time::pos_infin);

TEST(ScheduleDates, OneTickBeforeAndMidnight) {
  const ptime noon(date(2024, 1, 2), boost::posix_time::hours(12));
  EXPECT_EQ(one_tick_before(ptime(date(2024, 1, 2))),
            ptime(date(2024, 1, 1), boost::posix_time::time_duration(23, 59, 59, 999'999)));
  EXPECT_EQ(midnight_of(noon), ptime(date(2024, 1, 2)));
  for (const ptime special : {none, low, high}) {
    EXPECT_EQ(one_tick_before(special), special);
    EXPECT_EQ(midnight_of(special), special);
  }
}

TEST(ScheduleDates, NotADateTimeIsMissingAndInfinitiesAreBounds) {
  const ptime a(date(2024, 1, 1));
  const ptime b(date(2024, 1, 2));
  struct Case {
    ptime x;
    ptime y;
    ptime later;
    ptime earlier;
  };
  const Case cases[] = {
      {a, b, b, a},
      // A missing date is left out; two missing dates give the bound that
      // every date passes.
      {a, none, a, a},
      {none, none, low, high},
      // Beyond the date range is later, and before it earlier, than any date.
      {a, high, high, a},
      {a, low, a, low},
      {high, none, high, high},
      {low, none, low, low},
      {low, high, high, low},
  };
  for (const Case& c : cases) {
    for (const auto& [x, y] : {std::pair{c.x, c.y}, std::pair{c.y, c.x}}) {
      SCOPED_TRACE(to_simple_string(x) + " and " + to_simple_string(y));
      EXPECT_EQ(later_date(x, y), c.later);
      EXPECT_EQ(earlier_date(x, y), c.earlier);
    }
  }
}

// The comparisons test and make the special values by their counts.
TEST(ScheduleDates, SpecialCountsAreTheLibrarys) {
  using namespace schedule_dates_detail;
  EXPECT_EQ(tick_count(ptime(boost::posix_time::neg_infin)), neg_infinity_count);
  EXPECT_EQ(tick_count(ptime(boost::posix_time::pos_infin)), pos_infinity_count);
  EXPECT_EQ(tick_count(ptime(boost::posix_time::not_a_date_time)), not_a_date_time_count);
  EXPECT_TRUE(from_tick_count(neg_infinity_count).is_neg_infinity());
  EXPECT_TRUE(from_tick_count(pos_infinity_count).is_pos_infinity());
}

TEST(ScheduleDates, CountComparisonsChooseAsTheLibrarysOperators) {
  // The library's own comparisons, which treat the special values apart.
  const auto later = [](ptime a, ptime b) {
    if (a.is_not_a_date_time()) {
      return b.is_not_a_date_time() ? low : b;
    }
    return b.is_not_a_date_time() ? a : (b > a ? b : a);
  };
  const auto earlier = [](ptime a, ptime b) {
    if (a.is_not_a_date_time()) {
      return b.is_not_a_date_time() ? high : b;
    }
    return b.is_not_a_date_time() ? a : (b < a ? b : a);
  };
  const ptime dates[] = {none,
                         low,
                         high,
                         ptime(boost::posix_time::min_date_time),
                         ptime(boost::posix_time::max_date_time),
                         ptime(date(1400, 1, 1)),
                         ptime(date(2024, 1, 1)),
                         ptime(date(2024, 1, 1)) + boost::posix_time::microseconds(1),
                         ptime(date(9999, 12, 31)) + boost::posix_time::hours(24)};
  for (const ptime x : dates) {
    for (const ptime y : dates) {
      // The last date has no year in the date library: the trace shows counts.
      SCOPED_TRACE(::testing::Message() << tick_count(x) << " and " << tick_count(y));
      EXPECT_EQ(tick_count(later_date(x, y)), tick_count(later(x, y)));
      EXPECT_EQ(tick_count(earlier_date(x, y)), tick_count(earlier(x, y)));
    }
  }
}

TEST(ScheduleDates, MidnightAfterTheLastDayOfTheRange) {
  // 10000-01-01 has no year, month and day in the date library, yet it ends
  // the last day and the run may reach it.
  const ptime end_of_range = ptime(date(9999, 12, 31)) + boost::posix_time::hours(24);
  EXPECT_EQ(midnight_of(end_of_range + boost::posix_time::hours(5)), end_of_range);
  EXPECT_EQ(midnight_of(end_of_range), end_of_range);
}

} // namespace
} // namespace tvx
