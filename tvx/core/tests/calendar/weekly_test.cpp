/*
 * Tests the weekly rule twice: against dates written out by hand, and against a literal walk over
 * its candidate dates with random rules and periods. The seed is fixed, so a failing round can be
 * repeated.
 */
#include "tvx/core/calendar/weekly.hpp"

#include "rule_test_support.hpp"

#include <gtest/gtest.h>

#include <random>

namespace tvx::rule_test {
namespace {

TEST(Weekly, EveryOtherWeekOnStartsWeekday) {
  // The end date is exclusive: 15 February plus 14 days is 1 March, which is not among the days
  // off.
  const Weekly rule(date(2023, 1, 4), date(2023, 3, 1), 2, 0); // a Wednesday
  EXPECT_EQ(days_off(rule, date(2023, 1, 1), date(2023, 3, 31)), (Days{"2023-01-04", "2023-01-18", "2023-02-01", "2023-02-15"}));
  // Monday to Tuesday of any week holds no Wednesday.
  EXPECT_FALSE(rule.intersects(at(2023, 1, 16), day_last(date(2023, 1, 17))));
  // The last instant of a period belongs to it, so touching midnight of the 18th is enough.
  EXPECT_TRUE(rule.intersects(at(2023, 1, 16), at(2023, 1, 18)));
}

TEST(Weekly, AnswersAsTheWalkFromStartDoes) {
  std::mt19937 random(5);
  int overlaps = 0;
  for (int round = 0; round < 3000; ++round) {
    const gr::date start = date(2020, 1, 1) + gr::days(static_cast<long>(random() % 1500));
    const gr::date end = start + gr::days(static_cast<long>(random() % 3000));
    // A count of 0 sets no limit, and an end equal to the start leaves the rule without days.
    const Weekly rule(start, end, static_cast<std::int32_t>(random() % 4) + 1, static_cast<std::uint32_t>(random() % 6));
    const DateTime first = DateTime(date(2019, 6, 1)) + pt::hours(static_cast<long>(random() % 60000));
    const DateTime last = first + pt::hours(static_cast<long>(random() % 400));
    const bool expected = literal_walk(
        rule, first, last,
        [&](std::int64_t k) { return start + gr::days(static_cast<long>(7 * k * rule.interval())); },
        date_stop(rule, last));
    const bool answer = rule.intersects(first, last);
    overlaps += answer ? 1 : 0;
    ASSERT_EQ(answer, expected) << round;
  }
  // Both answers occur often enough for the comparison to mean something.
  EXPECT_GT(overlaps, 100);
}

} // namespace
} // namespace tvx::rule_test
