/*
 * Checks what the rule kinds share: how constructors repair odd values, how setters refuse or
 * accept them, when listeners are told, and how equality, clones, copies and moves behave.
 * Constructors put bad input right, while setters return false and leave the rule as it was. The
 * last tests cover the lists and masks of days that a rule yields for a range.
 */
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/monthly.hpp"
#include "tvx/core/calendar/weekly.hpp"
#include "tvx/core/calendar/yearly.hpp"

#include "rule_test_support.hpp"

#include <gtest/gtest.h>

namespace tvx::rule_test {
namespace {

// Records every notification.
struct Recorder {
  // Holds the addresses of the rules that reported, in order, so a test can check both how often
  // and by which rule it was called. The recorder is passed as the context and must outlive its
  // rule's notifications.
  std::vector<const NonWork*> calls;
  static void listen(void* context, const NonWork& rule) { static_cast<Recorder*>(context)->calls.push_back(&rule); }
};

TEST(NonWork, ConstructionNormalisesIntervalAndUntil) {
  const Daily zero(date(2023, 1, 1), date(2023, 2, 1), 0, 0);
  EXPECT_EQ(zero.interval(), 1);
  const Daily negative(date(2023, 1, 1), date(2023, 2, 1), -3, 0);
  EXPECT_EQ(negative.interval(), 3);
  // The end lies before the start, so it is moved to one day after the start; the start is never
  // the one to give way.
  const Daily reversed(date(2023, 1, 10), date(2023, 1, 1), 1, 0);
  EXPECT_EQ(reversed.start(), at(2023, 1, 10));
  EXPECT_EQ(reversed.until(), at(2023, 1, 11));
  EXPECT_EQ(zero.unit(), BaseUnit::Days);
  EXPECT_FALSE(zero.notificationsSuppressed());
  const Monthly monthly(date(2023, 1, 1), date(2024, 1, 1), 1, 0, false, 9);
  // 9 is outside the range for an nth weekday and falls back to 0, which means the plain day of
  // the month.
  EXPECT_EQ(monthly.nthDow(), 0U);
  const InternalWeekly sunday(0);
  EXPECT_TRUE(sunday.start().is_neg_infinity());
  EXPECT_TRUE(sunday.until().is_pos_infinity());
  EXPECT_EQ(sunday.interval(), 1);
  EXPECT_EQ(sunday.count(), 0U);
}

TEST(NonWork, NonPositiveIntervalsAreRefusedAndNeverMakeAnEndlessWalk) {
  // The constructor turns -1 into 1, whereas the setters below refuse 0 and -2 and keep that 1. A
  // step of zero or less would never get from 2023 to the day asked in 2025.
  Daily rule(date(2023, 1, 1), date(2030, 1, 1), -1, 0);
  EXPECT_FALSE(rule.setInterval(0));
  EXPECT_FALSE(rule.setInterval(-2));
  EXPECT_EQ(rule.interval(), 1);
  EXPECT_TRUE(day_is_off(rule, date(2025, 6, 1)));
  EXPECT_FALSE(day_is_off(rule, date(2022, 12, 31)));
}

TEST(NonWork, SettersNotifyListenersInOrderOnlyForChanges) {
  Daily rule(date(2023, 1, 1), date(2023, 1, 5), 1, 0);
  Recorder first;
  Recorder second;
  std::vector<int> order;
  rule.addListener(&first, &Recorder::listen);
  rule.addListener(&order, [](void* context, const NonWork&) { static_cast<std::vector<int>*>(context)->push_back(2); });
  rule.addListener(&second, &Recorder::listen);
  EXPECT_TRUE(rule.setCount(2));
  EXPECT_TRUE(rule.setCount(2)); // unchanged: accepted, no notification
  EXPECT_TRUE(rule.setInterval(3));
  EXPECT_TRUE(rule.setStart(at(2023, 1, 1))); // unchanged
  // Four setter calls, but just the new count and the new interval are changes, so each listener
  // has been told twice.
  EXPECT_EQ(first.calls.size(), 2U);
  EXPECT_EQ(second.calls.size(), 2U);
  EXPECT_EQ(order.size(), 2U);
  EXPECT_EQ(first.calls.front(), &rule);
  // The context pointer identifies the listener: first and second share the same function, and
  // first must go on being told.
  rule.removeListener(&second);
  EXPECT_TRUE(rule.setCount(0));
  EXPECT_EQ(first.calls.size(), 3U);
  EXPECT_EQ(second.calls.size(), 2U);
}

TEST(NonWork, StartAndUntilKeepAtLeastOneDayBetweenThem) {
  Daily rule(date(2023, 1, 1), date(2023, 1, 5), 1, 0);
  Recorder recorder;
  rule.addListener(&recorder, &Recorder::listen);
  EXPECT_FALSE(rule.setUntil(at(2023, 1, 1)));
  // 23 hours after the start is still less than a day, so this is refused like the equal date
  // above. Exactly one day, set below, is the smallest distance accepted.
  EXPECT_FALSE(rule.setUntil(at(2023, 1, 1, 23)));
  EXPECT_EQ(rule.until(), at(2023, 1, 5));
  EXPECT_TRUE(rule.setUntil(at(2023, 1, 2)));
  // The new start lies past the end of 2 January. It is not refused; instead the end moves along
  // to 11 January, one day after it.
  EXPECT_TRUE(rule.setStart(at(2023, 1, 10)));
  EXPECT_EQ(rule.until(), at(2023, 1, 11));
  EXPECT_EQ(recorder.calls.size(), 2U); // once for the until, once for the start that moved it
}

TEST(NonWork, SetNthDowMovesStartAndNotifiesOnce) {
  Monthly rule(date(2023, 3, 28), date(2024, 1, 1), 1, 0, false, 0); // a Tuesday
  Recorder recorder;
  rule.addListener(&recorder, &Recorder::listen);
  EXPECT_TRUE(rule.setNthDow(2));
  // 28 March is the fourth Tuesday, so asking for the second keeps weekday and month and moves the
  // start to the 14th. Start and nth weekday both change, yet the listener hears once, and the
  // suppression used meanwhile must be lifted again.
  EXPECT_EQ(rule.start(), at(2023, 3, 14));
  EXPECT_EQ(rule.nthDow(), 2U);
  EXPECT_EQ(recorder.calls.size(), 1U);
  EXPECT_FALSE(rule.notificationsSuppressed());
  EXPECT_FALSE(rule.setNthDow(6));
  EXPECT_EQ(rule.nthDow(), 2U);
  EXPECT_TRUE(rule.setNthDow(2));
  EXPECT_EQ(recorder.calls.size(), 1U);
  EXPECT_TRUE(rule.setSnapsToEom(true));
  EXPECT_EQ(recorder.calls.size(), 2U);
}

TEST(NonWork, EqualityCloneAndCopies) {
  Daily daily(date(2023, 1, 1), date(2023, 2, 1), 2, 3);
  const Weekly weekly(date(2023, 1, 1), date(2023, 2, 1), 2, 3);
  // All values agree and only the kind differs. Both directions are asked because the comparison
  // may depend on the type of its left side.
  EXPECT_FALSE(daily == weekly);
  EXPECT_FALSE(weekly == daily);
  Recorder recorder;
  daily.addListener(&recorder, &Recorder::listen);
  const auto clone = daily.clone();
  EXPECT_TRUE(*clone == daily);
  EXPECT_TRUE(daily == *clone);
  EXPECT_EQ(clone->listenerCount(), 0U);
  const Daily copy(daily);
  EXPECT_EQ(copy.listenerCount(), 0U);
  EXPECT_TRUE(copy == daily);
  // Listeners follow the object's identity: clones and copies start without them, while a move
  // takes them along.
  Daily moved(std::move(daily));
  EXPECT_EQ(moved.listenerCount(), 1U);

  const InternalWeekly sunday(0);
  const InternalWeekly saturday(6);
  EXPECT_FALSE(sunday == saturday);
  EXPECT_TRUE(sunday == *sunday.clone());
  const Monthly snapping(date(2023, 1, 31), date(2024, 1, 1), 1, 0, true, 0);
  const Monthly plain(date(2023, 1, 31), date(2024, 1, 1), 1, 0, false, 0);
  const Yearly yearly(date(2023, 1, 31), date(2024, 1, 1), 1, 0, true, 0);
  EXPECT_FALSE(snapping == plain);
  // Both snap and share dates, interval and count, so the kind alone tells them apart.
  EXPECT_FALSE(snapping == yearly);
  EXPECT_TRUE(yearly == *yearly.clone());
}

TEST(NonWork, OccurrencesStopAtCountAndFollowTheRange) {
  const Daily rule(date(2023, 1, 1), date(2024, 1, 1), 2, 3); // 1, 3 and 5 January
  const auto occurrences = rule.occurrences(at(2022, 12, 1), at(2023, 2, 1));
  ASSERT_EQ(occurrences.size(), 3U);
  EXPECT_EQ(occurrences[0].begin(), at(2023, 1, 1));
  EXPECT_EQ(occurrences[0].last(), day_last(date(2023, 1, 1)));
  EXPECT_EQ(occurrences[2].begin(), at(2023, 1, 5));
  // The rule runs until 2024 by date, but its third and last occurrence was on 5 January.
  EXPECT_TRUE(rule.occurrences(at(2023, 1, 6), at(2023, 3, 1)).empty());
  // The next occurrence after the 3rd is the 5th, so a range ending on the 4th finds one.
  EXPECT_EQ(rule.occurrences(at(2023, 1, 3), at(2023, 1, 4)).size(), 1U);

  const Daily open(date(2023, 1, 1), date(2023, 1, 10), 1, 0);
  EXPECT_EQ(open.occurrences(at(2022, 12, 1), at(2023, 3, 1)).size(), 9U);
}

TEST(NonWork, NonWorkPeriodsMarksNonWorkingDays) {
  const InternalWeekly sunday(0);
  // Monday 2 October to Sunday 8 October 2023, the last day included.
  const WorkMask mask = sunday.nonWorkPeriods(at(2023, 10, 2, 9), day_last(date(2023, 10, 8)));
  EXPECT_EQ(mask.start(), at(2023, 10, 2));
  EXPECT_EQ(mask.baseUnit(), BaseUnit::Days);
  ASSERT_EQ(mask.size(), 7U);
  // Set bits are days off here, the reverse of Calendar::workMask, where they are working days.
  // Bit 6 is 2 October plus six days, Sunday the 8th.
  EXPECT_EQ(mask.count(), 1U);
  EXPECT_TRUE(mask.bits()[6]);
}

} // namespace
} // namespace tvx::rule_test
