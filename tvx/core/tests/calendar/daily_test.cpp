/*
 * Checks Daily through its answers: which days it takes off, and whether a period given by
 * instants overlaps one of them. The first tests pin down the exclusive end date, interval, count
 * and time of day with small fixed cases. The last one draws random rules and periods and compares
 * intersects with a plain walk over the occurrences from the start.
 */
#include "tvx/core/calendar/daily.hpp"

#include "rule_test_support.hpp"

#include <gtest/gtest.h>

#include <random>

namespace tvx::rule_test {
namespace {

TEST(Daily, EndDateIsExclusive) {
  const Daily rule(date(2023, 1, 1), date(2023, 1, 5), 1, 0);
  EXPECT_EQ(days_off(rule, date(2022, 12, 30), date(2023, 1, 8)),
            (Days{"2023-01-01", "2023-01-02", "2023-01-03", "2023-01-04"}));
}

TEST(Daily, IntervalAndCount) {
  const Daily rule(date(2023, 1, 1), date(2030, 1, 1), 3, 2);
  EXPECT_EQ(days_off(rule, date(2023, 1, 1), date(2023, 2, 1)), (Days{"2023-01-01", "2023-01-04"}));
  // An interval of 0 is taken as 1, so the rule covers three consecutive days and the walk moves
  // on.
  const Daily zero(date(2023, 1, 1), date(2023, 1, 4), 0, 0);
  EXPECT_EQ(days_off(zero, date(2023, 1, 1), date(2023, 1, 10)), (Days{"2023-01-01", "2023-01-02", "2023-01-03"}));
}

TEST(Daily, QueriesOverlapDaysByInstant) {
  const Daily rule(date(2023, 1, 10), date(2023, 1, 11), 1, 1);
  EXPECT_TRUE(rule.intersects(at(2023, 1, 10, 12), at(2023, 1, 10, 12)));  // one instant
  // The period covers neither date fully; reaching 10:29 on the 10th is enough.
  EXPECT_TRUE(rule.intersects(at(2023, 1, 9, 10, 30), at(2023, 1, 10, 10, 29)));
  // The period ends on the last instant of the 9th, so it stops just short of the day off.
  EXPECT_FALSE(rule.intersects(at(2023, 1, 9), day_last(date(2023, 1, 9))));
  EXPECT_FALSE(rule.intersects(at(2023, 1, 11), at(2023, 1, 20)));
  EXPECT_TRUE(rule.intersects(DateTime(pt::neg_infin), DateTime(pt::pos_infin)));
}

TEST(Daily, SingleOccurrenceCoversTheWholeDateOfItsStart) {
  Daily rule(date(2023, 1, 10), date(2023, 1, 11), 1, 1);
  // The start moves to 10:00, yet 08:00 to 09:00 on that date is still off: the time of day in the
  // start does not shorten the day.
  rule.setStart(at(2023, 1, 10, 10));
  EXPECT_TRUE(rule.intersects(at(2023, 1, 10, 8), at(2023, 1, 10, 9)));
  EXPECT_FALSE(rule.intersects(at(2023, 1, 11, 8), at(2023, 1, 11, 9)));
}

TEST(Daily, AnswersAsTheWalkFromStartDoes) {
  // The seed is fixed so that a rerun draws the same cases and the round printed on failure can be
  // found again.
  std::mt19937 random(3);
  int overlaps = 0;
  for (int round = 0; round < 3000; ++round) {
    const gr::date start = date(2020, 1, 1) + gr::days(static_cast<long>(random() % 1500));
    const gr::date end = random() % 5 == 0 ? gr::date(pt::pos_infin)
                                           : start + gr::days(static_cast<long>(random() % 2000));
    const Daily rule(start, end, static_cast<std::int32_t>(random() % 9) + 1, static_cast<std::uint32_t>(random() % 6));
    const DateTime first = DateTime(date(2019, 6, 1)) + pt::hours(static_cast<long>(random() % 40000));
    // One period in eight loses 250 hours, more than the 199 that can be added, so its last
    // instant lies before its first and reversed input is compared as well.
    const DateTime last = first + pt::hours(static_cast<long>(random() % 200)) - pt::hours(random() % 8 == 0 ? 250 : 0);
    const bool expected = literal_walk(
        rule, first, last,
        [&](std::int64_t k) { return start + gr::days(static_cast<long>(k * rule.interval())); },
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
