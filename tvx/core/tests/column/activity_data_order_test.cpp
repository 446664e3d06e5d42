/*
 * Checks activity_data_less, which orders two cell values of the same kind. Values of different
 * kinds, a NaN beside a number and overlapping periods are tied: neither comes before the other.
 * The tests therefore ask in both directions wherever a tie is expected.
 */
#include "tvx/core/column/activity_data_order.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tvx {
namespace {

using boost::posix_time::ptime;

TEST(ActivityDataOrderTest, WithinAKind) {
  EXPECT_TRUE(activity_data_less(false, true));
  EXPECT_FALSE(activity_data_less(true, true));
  EXPECT_TRUE(activity_data_less(std::int32_t{-3}, std::int32_t{2}));
  // Texts compare character by character, not by the number inside them: '1' comes before '9'.
  EXPECT_TRUE(activity_data_less(std::string("A10"), std::string("A9")));
  EXPECT_TRUE(activity_data_less(std::string("ab"), std::string("abc")));
  // Bytes compare as unsigned values, so the lead byte 0xC3 comes after 'z' (0x7A).
  EXPECT_TRUE(activity_data_less(std::string("z"), std::string("\xc3\xa9")));
  EXPECT_TRUE(activity_data_less(BaseSpan{1, BaseUnit::Weeks}, BaseSpan{5, BaseUnit::Days}));
  // Spans follow their counts, here 2 before 3; by length two days would come after three hours.
  EXPECT_TRUE(activity_data_less(BaseSpan{2, BaseUnit::Days}, BaseSpan{3, BaseUnit::Hours}));
}

TEST(ActivityDataOrderTest, DateTimesRunFromNegativeInfinityToPositiveInfinity) {
  const ptime negative(boost::date_time::neg_infin);
  const ptime ordinary(boost::gregorian::date(2024, 1, 1));
  const ptime missing(boost::date_time::not_a_date_time);
  const ptime positive(boost::date_time::pos_infin);
  // A missing date sorts after every ordinary one but before positive infinity. The loops check
  // all 25 pairs, including each value against itself.
  const ptime order[] = {negative, ordinary, ordinary + boost::posix_time::hours(1), missing, positive};
  for (std::size_t i = 0; i < std::size(order); ++i) {
    for (std::size_t j = 0; j < std::size(order); ++j) {
      EXPECT_EQ(activity_data_less(order[i], order[j]), i < j) << i << " " << j;
    }
  }
}

TEST(ActivityDataOrderTest, PeriodsBeforeWhenTheyEndBeforeTheOtherBegins) {
  const ptime day(boost::gregorian::date(2024, 1, 1));
  const DatePeriod first = make_date_period(day, day + boost::gregorian::days(2));
  // This period begins on 3 January, exactly where the first one ends; touching periods are still
  // ordered.
  const DatePeriod second = make_date_period(day + boost::gregorian::days(2), day + boost::gregorian::days(4));
  const DatePeriod overlapping = make_date_period(day + boost::gregorian::days(1), day + boost::gregorian::days(3));
  EXPECT_TRUE(activity_data_less(first, second));
  EXPECT_FALSE(activity_data_less(second, first));
  EXPECT_FALSE(activity_data_less(first, overlapping));
  EXPECT_FALSE(activity_data_less(overlapping, first));
}

TEST(ActivityDataOrderTest, DifferentKindsAndNanAreNeitherBeforeNorAfter) {
  EXPECT_FALSE(activity_data_less(std::int32_t{1}, std::string("2")));
  EXPECT_FALSE(activity_data_less(std::string("2"), std::int32_t{1}));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(activity_data_less(nan, 1.0));
  EXPECT_FALSE(activity_data_less(1.0, nan));
  EXPECT_TRUE(activity_data_less(1.0, 2.0));
}

} // namespace
} // namespace tvx
