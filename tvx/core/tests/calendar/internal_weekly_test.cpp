/*
 * Checks InternalWeekly, which takes off one weekday (0 is Sunday, 6 is Saturday) without start or
 * end, near the present and at both ends of the supported dates. It also covers changing the
 * weekday, with its notification, and the late failure for a number out of range.
 */
#include "tvx/core/calendar/internal_weekly.hpp"

#include "rule_test_support.hpp"

#include <gtest/gtest.h>

namespace tvx::rule_test {
namespace {

TEST(InternalWeekly, OneWeekdayOfEveryWeek) {
  const InternalWeekly sunday(0);
  // Monday 2 October 2023 to Friday 6 October 23:59.
  EXPECT_FALSE(sunday.intersects(at(2023, 10, 2), at(2023, 10, 6, 23, 59)));
  EXPECT_TRUE(sunday.intersects(at(2023, 10, 6), at(2023, 10, 9)));
  EXPECT_TRUE(sunday.intersects(at(2023, 10, 8, 13), at(2023, 10, 8, 13)));
  // 5 January 1400 is the first Sunday of the supported range and 26 December 9999 the last, so
  // the weekday arithmetic must hold at both edges.
  EXPECT_TRUE(sunday.intersects(at(1400, 1, 5), at(1400, 1, 5)));
  EXPECT_TRUE(sunday.intersects(at(9999, 12, 26, 1), at(9999, 12, 26, 2)));
  EXPECT_EQ(days_off(sunday, date(2023, 10, 1), date(2023, 10, 31)).size(), 5U);
}

TEST(InternalWeekly, SetWeekdayAndItsRange) {
  InternalWeekly rule(0);
  int calls = 0;
  rule.addListener(&calls, [](void* context, const NonWork&) { ++*static_cast<int*>(context); });
  EXPECT_TRUE(rule.setWeekday(6));
  EXPECT_TRUE(rule.setWeekday(6));
  // The second call sets the weekday already in place: it is accepted but not notified.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(rule.intersects(at(2023, 10, 7), at(2023, 10, 7)));
  rule.setWeekday(9);
  // Caught by hand because the message is checked too. The exception comes from the question, not
  // from setWeekday(9) before it.
  try {
    (void)rule.intersects(at(2023, 10, 7), at(2023, 10, 7));
    FAIL() << "expected an exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Weekday is out of range 0..6");
  }
}

} // namespace
} // namespace tvx::rule_test
