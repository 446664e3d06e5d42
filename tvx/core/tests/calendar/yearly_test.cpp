/*
 * Checks the yearly rule with written-out examples and with a randomized comparison. The examples
 * turn a rule and a date range into day texts through days_off. The randomized test restates the
 * rule in two lambdas, one giving the date of step k and one ending the walk, and passes both to
 * literal_walk, whose answer intersects must match.
 */
#include "tvx/core/calendar/yearly.hpp"

#include "rule_test_support.hpp"

#include <gtest/gtest.h>

#include <random>

namespace tvx::rule_test {
namespace {

Days february_days(const NonWork& rule, int from_year, int to_year) {
  Days result;
  for (int year = from_year; year <= to_year; ++year) {
    for (const auto& day : days_off(rule, date(year, 2, 1), date(year, 3, 31))) result.push_back(day);
  }
  return result;
}

TEST(Yearly, LeapDayWithoutSnappingOnlyInLeapYears) {
  const Yearly rule(date(2024, 2, 29), date(2040, 1, 1), 1, 0, false, 0);
  EXPECT_EQ(february_days(rule, 2024, 2033), (Days{"2024-02-29", "2028-02-29", "2032-02-29"}));
  // The count of 2 is used up by 2024 and 2028; years without a 29 February take nothing from it.
  const Yearly two(date(2024, 2, 29), date(2040, 1, 1), 1, 2, false, 0);
  EXPECT_EQ(february_days(two, 2024, 2033), (Days{"2024-02-29", "2028-02-29"}));
}

TEST(Yearly, LeapDayWithSnappingKeepsTheMonthEnd) {
  // 2028 returns to the 29th, so each date derives from the start and not from the shortened date
  // before it.
  const Yearly rule(date(2024, 2, 29), date(2040, 1, 1), 1, 0, true, 0);
  EXPECT_EQ(february_days(rule, 2024, 2028),
            (Days{"2024-02-29", "2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29"}));
}

TEST(Yearly, TwentyEighthOfFebruaryStaysTheTwentyEighth) {
  const Yearly rule(date(2023, 2, 28), date(2030, 1, 1), 1, 0, true, 0);
  EXPECT_EQ(february_days(rule, 2023, 2025), (Days{"2023-02-28", "2024-02-28", "2025-02-28"}));
}

TEST(Yearly, NthWeekdayCanLieBeforeStart) {
  // Monday 20 March 2023; the first Monday of March.
  const Yearly rule(date(2023, 3, 20), date(2030, 1, 1), 1, 0, false, 1);
  EXPECT_EQ(february_days(rule, 2023, 2025), (Days{"2023-03-06", "2024-03-04", "2025-03-03"}));
}

TEST(Yearly, IntervalAndUntil) {
  // The end is exclusive: steps of two years from 2020 reach 25 December 2026, which equals the
  // end and is left out.
  const Yearly christmas(date(2020, 12, 25), date(2026, 12, 25), 2, 0, false, 0);
  EXPECT_EQ(days_off(christmas, date(2019, 1, 1), date(2030, 12, 31)), (Days{"2020-12-25", "2022-12-25", "2024-12-25"}));
}

TEST(Yearly, AnswersAsTheWalkFromStartDoes) {
  std::mt19937 random(17);
  int overlaps = 0;
  for (int round = 0; round < 4000; ++round) {
    gr::date start = date(2016, 1, 1) + gr::days(static_cast<long>(random() % 3000));
    if (random() % 6 == 0) start = date(2016 + static_cast<int>(random() % 4) * 4, 2, 28 + static_cast<int>(random() % 2));
    const gr::date end = random() % 4 == 0 ? gr::date(pt::pos_infin) : start + gr::days(static_cast<long>(random() % 6000));
    const auto nth = static_cast<std::uint32_t>(random() % 3 == 0 ? random() % 6 : 0);
    const Yearly rule(start, end, static_cast<std::int32_t>(random() % 3) + 1, static_cast<std::uint32_t>(random() % 5),
                      random() % 2 == 0, nth);
    const DateTime first = DateTime(date(2015, 6, 1)) + pt::hours(static_cast<long>(random() % 150000));
    const DateTime last = first + pt::hours(static_cast<long>(random() % 3000));
    const bool last_day = start == start.end_of_month();
    const int m = start.month();
    const auto candidate = [&](std::int64_t k) -> gr::date {
      const int y = static_cast<int>(start.year() + k * rule.interval());
      if (y > 9999) return gr::date(pt::pos_infin);
      const int month_end = gr::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(y), static_cast<unsigned short>(m));
      if (nth != 0) return nth_weekday(y, m, start.day_of_week(), nth);
      if (!rule.snapsToEom()) return start.day() > month_end ? gr::date() : date(y, m, start.day());
      // This must come before the month-end line. A start on 28 February 2023 is a month end, and
      // without this case 2024 would give the 29th.
      if (m == 2 && start.day() == 28) return date(y, 2, 28);
      return date(y, m, last_day ? month_end : std::min<int>(start.day(), month_end));
    };
    const auto stops = [&](std::int64_t k, gr::date c) {
      if (nth == 0) return c > last.date() || c >= rule.until().date();
      const int y = static_cast<int>(start.year() + k * rule.interval());
      const int month_end = gr::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(y), static_cast<unsigned short>(m));
      // With an nth weekday the end is compared with the start's own day moved to that year, not
      // with the candidate. For a start on 20 March 2023 and nth 1, an end of 10 March 2024 stops
      // the walk at 2024, although the first Monday, 4 March, lies before that end.
      const gr::date moved = date(y, m, last_day ? month_end : std::min<int>(start.day(), month_end));
      return y > last.date().year() || moved >= rule.until().date();
    };
    const bool answer = rule.intersects(first, last);
    overlaps += answer ? 1 : 0;
    ASSERT_EQ(answer, literal_walk(rule, first, last, candidate, stops))
        << round << " " << start << " nth " << nth << " count " << rule.count();
  }
  // Both answers occur often enough for the comparison to mean something.
  EXPECT_GT(overlaps, 100);
}

} // namespace
} // namespace tvx::rule_test
