/*
 * Checks Monthly in its three ways of finding a day: the plain day of the month, the day snapped
 * to the month end, and the nth weekday. Fixed cases list the days off in 2023 and the behaviour
 * at the last supported month. A random comparison then rebuilds each occurrence from the start by
 * simple month arithmetic and expects intersects to agree.
 */
#include "tvx/core/calendar/monthly.hpp"

#include "rule_test_support.hpp"

#include <gtest/gtest.h>

#include <random>

namespace tvx::rule_test {
namespace {

Days in_2023(const NonWork& rule) { return days_off(rule, date(2023, 1, 1), date(2023, 12, 31)); }

TEST(Monthly, DayOfMonthWithoutSnappingSkipsShortMonths) {
  const Monthly rule(date(2023, 1, 31), date(2030, 1, 1), 1, 0, false, 0);
  EXPECT_EQ(in_2023(rule), (Days{"2023-01-31", "2023-03-31", "2023-05-31", "2023-07-31", "2023-08-31",
                                 "2023-10-31", "2023-12-31"}));
  // Skipped months are no occurrences: they do not count.
  const Monthly three(date(2023, 1, 31), date(2030, 1, 1), 1, 3, false, 0);
  // If skipped months counted, February would use up one of the three and the list would end in
  // March.
  EXPECT_EQ(in_2023(three), (Days{"2023-01-31", "2023-03-31", "2023-05-31"}));
}

TEST(Monthly, DayOfMonthWithSnappingKeepsToTheMonthEnd) {
  const Monthly rule(date(2023, 1, 31), date(2023, 6, 1), 1, 0, true, 0);
  EXPECT_EQ(in_2023(rule), (Days{"2023-01-31", "2023-02-28", "2023-03-31", "2023-04-30", "2023-05-31"}));
  // 30 April is the last day of its month, so snapping means the month end from then on and May
  // gives the 31st. The plain rule below stays on the 30th.
  const Monthly april(date(2023, 4, 30), date(2023, 8, 1), 1, 0, true, 0);
  EXPECT_EQ(in_2023(april), (Days{"2023-04-30", "2023-05-31", "2023-06-30", "2023-07-31"}));
  const Monthly plain(date(2023, 4, 30), date(2023, 7, 1), 1, 0, false, 0);
  EXPECT_EQ(in_2023(plain), (Days{"2023-04-30", "2023-05-30", "2023-06-30"}));
  // 30 January is not a month end, so the rule keeps to the 30th and is shortened only where the
  // month is: 28 February, then 30 March again.
  const Monthly mid(date(2023, 1, 30), date(2023, 4, 1), 1, 0, true, 0);
  EXPECT_EQ(in_2023(mid), (Days{"2023-01-30", "2023-02-28", "2023-03-30"}));
}

TEST(Monthly, NthWeekdayOfTheMonth) {
  // Friday 31 March 2023, the fifth (last) Friday.
  const Monthly last_friday(date(2023, 3, 31), date(2023, 8, 1), 1, 0, false, 5);
  EXPECT_EQ(in_2023(last_friday), (Days{"2023-03-31", "2023-04-28", "2023-05-26", "2023-06-30", "2023-07-28"}));
  const Monthly second_tuesday(date(2023, 3, 14), date(2023, 12, 1), 3, 2, false, 2);
  // Three months after 14 March comes 13 June; the count of 2 ends the rule there, before
  // September.
  EXPECT_EQ(in_2023(second_tuesday), (Days{"2023-03-14", "2023-06-13"}));
}

TEST(Monthly, WalksEndQuietlyAtTheEndOfTheDateRange) {
  // After 30 December 9999 the next month would lie in the year 10000, which the date type cannot
  // hold. The question about 31 December walks past the last occurrence and must return false
  // instead of throwing.
  const Monthly rule(date(9999, 11, 30), gr::date(pt::pos_infin), 1, 0, false, 0);
  EXPECT_TRUE(day_is_off(rule, date(9999, 12, 30)));
  EXPECT_FALSE(rule.intersects(at(9999, 12, 31), day_last(date(9999, 12, 31))));
}

TEST(Monthly, AnswersAsTheWalkFromStartDoes) {
  std::mt19937 random(13);
  int overlaps = 0;
  for (int round = 0; round < 4000; ++round) {
    const gr::date start = date(2020, 1, 1) + gr::days(static_cast<long>(random() % 1500));
    const gr::date end = random() % 4 == 0 ? gr::date(pt::pos_infin) : start + gr::days(static_cast<long>(random() % 3000));
    // Two thirds of the rules go by the day of the month; the others draw 0 to 5, so the nth
    // weekday and the fifth as last are both met.
    const auto nth = static_cast<std::uint32_t>(random() % 3 == 0 ? random() % 6 : 0);
    const Monthly rule(start, end, static_cast<std::int32_t>(random() % 4) + 1, static_cast<std::uint32_t>(random() % 5),
                       random() % 2 == 0, nth);
    const DateTime first = DateTime(date(2019, 6, 1)) + pt::hours(static_cast<long>(random() % 80000));
    const DateTime last = first + pt::hours(static_cast<long>(random() % 1500));
    const bool last_day = start == start.end_of_month();
    const auto candidate = [&](std::int64_t k) -> gr::date {
      // Months are counted from year 0 so that a step across a year end needs no special case.
      // November 2023 with interval 3 and k = 1 is 2023 * 12 + 10 + 3 = 24289, which divides into
      // year 2024 and remainder 1, February.
      const std::int64_t month = start.year() * 12 + (start.month() - 1) + k * rule.interval();
      const int y = static_cast<int>(month / 12);
      const int m = static_cast<int>(month % 12) + 1;
      if (y > 9999) return gr::date(pt::pos_infin);
      const int month_end = gr::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(y), static_cast<unsigned short>(m));
      // The first occurrence is the start itself, even where the random start is not the nth
      // weekday of its month.
      if (nth != 0) return k == 0 ? start : nth_weekday(y, m, start.day_of_week(), nth);
      // Without snapping, a month too short for the day yields a date that is not a date, unlike
      // the infinite date above, which marks the end of the supported years.
      if (!rule.snapsToEom()) return start.day() > month_end ? gr::date() : date(y, m, start.day());
      return date(y, m, last_day ? month_end : std::min<int>(start.day(), month_end));
    };
    const bool answer = rule.intersects(first, last);
    overlaps += answer ? 1 : 0;
    ASSERT_EQ(answer, literal_walk(rule, first, last, candidate, date_stop(rule, last)))
        << round << " " << start << " nth " << nth << " count " << rule.count();
  }
  // Both answers occur often enough for the comparison to mean something.
  EXPECT_GT(overlaps, 100);
}

} // namespace
} // namespace tvx::rule_test
