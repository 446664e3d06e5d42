/*
 * Checks the calendars that default_calendars returns, in their fixed order, by name, by the
 * weekdays their rules take off and by the working days they count in one week. The clock is fixed
 * because calendars use the current day when they work with masks.
 */
#include "tvx/core/calendar/default_calendars.hpp"

#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/testing/fixed_clock.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <gtest/gtest.h>

namespace tvx {
namespace {

namespace gr = boost::gregorian;

// Returns the weekdays in rule order, so callers compare order too. A rule of another kind is
// reported and skipped; the null check is needed because EXPECT carries on after a failure, and
// ASSERT cannot be used in a function that returns a value.
std::vector<std::uint16_t> weekdays_off(const Calendar& calendar) {
  std::vector<std::uint16_t> result;
  for (const auto& rule : calendar.nonWork()) {
    const auto* weekly = dynamic_cast<const InternalWeekly*>(rule.get());
    EXPECT_NE(weekly, nullptr);
    if (weekly != nullptr) result.push_back(weekly->weekday());
  }
  return result;
}

TEST(DefaultCalendars, FiveSixAndSevenDays) {
  tvx::testing::ScopedFixedClock clock(gr::date(2023, 10, 16));
  const auto calendars = default_calendars();
  ASSERT_EQ(calendars.size(), 3U);
  EXPECT_EQ(calendars[0]->name(), "5 Day");
  EXPECT_EQ(weekdays_off(*calendars[0]), (std::vector<std::uint16_t>{0, 6}));
  EXPECT_EQ(calendars[1]->name(), "6 Day");
  EXPECT_EQ(weekdays_off(*calendars[1]), (std::vector<std::uint16_t>{0}));
  EXPECT_EQ(calendars[2]->name(), "7 Day");
  EXPECT_TRUE(calendars[2]->nonWork().empty());
  // Monday 2 to Monday 9 October 2023.
  const Period week(DateTime(gr::date(2023, 10, 2)), DateTime(gr::date(2023, 10, 9)), BaseUnit::Days);
  EXPECT_EQ(calendars[0]->workingDuration(week).count, 5);
  EXPECT_EQ(calendars[1]->workingDuration(week).count, 6);
  EXPECT_EQ(calendars[2]->workingDuration(week).count, 7);
  // Each call makes new calendars.
  EXPECT_NE(default_calendars()[0].get(), calendars[0].get());
}

} // namespace
} // namespace tvx
