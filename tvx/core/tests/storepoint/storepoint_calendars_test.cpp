/*
 * Checks which calendar a storepoint schedules on once a calendar has been removed. The fixture
 * supplies a storepoint without a default calendar; each test adds calendars, gives one to an
 * activity, removes it and reads the replacement back through the activity. With no calendar left
 * the replacement is the shared blank one, otherwise it is the default.
 */
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/calendar/program_calendars.hpp"

#include "tvx/testing/fixed_clock.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

class StorepointCalendarsTest : public ::testing::Test {
protected:
  StorepointCalendarsTest()
      : clock(boost::gregorian::date(2024, 3, 4)), storepoint("Planned", BaseUnit::Days, nullptr) {}

  testing::ScopedFixedClock clock;
  Storepoint storepoint;
};

TEST_F(StorepointCalendarsTest, RemovingTheLastCalendarFallsBackToTheBlankOne) {
  // Never made the default: removing it must still leave a calendar to
  // schedule on.
  auto only = std::make_unique<Calendar>("Only");
  // Taken before the move, since the unique_ptr can no longer be used to reach the calendar
  // afterwards.
  Calendar* calendar = only.get();
  storepoint.addCalendar(std::move(only));
  Activity* a = storepoint.createActivity(Activity("A", &storepoint));
  a->setCalendar(calendar);
  ASSERT_EQ(storepoint.getDefaultCalendar(), nullptr);
  const std::uint32_t before = storepoint.revisionCount();
  EXPECT_TRUE(storepoint.removeCalendar(calendar));
  // The switch to the blank calendar counts no revision, although the default goes from null to
  // set.
  EXPECT_EQ(storepoint.revisionCount(), before);
  EXPECT_EQ(storepoint.getDefaultCalendar(), &blank_calendar());
  EXPECT_EQ(a->getCalendar(), &blank_calendar());
}

TEST_F(StorepointCalendarsTest, RemovingAnotherCalendarGivesItsActivitiesTheDefault) {
  for (auto& calendar : default_calendars()) {
    storepoint.addCalendar(std::move(calendar));
  }
  Calendar* five = storepoint.getCalendar("5 Day");
  Calendar* seven = storepoint.getCalendar("7 Day");
  storepoint.setDefaultCalendar(five);
  Activity* a = storepoint.createActivity(Activity("A", &storepoint));
  Activity* b = storepoint.createActivity(Activity("B", &storepoint));
  a->setCalendar(seven);
  EXPECT_TRUE(storepoint.removeCalendar(seven));
  EXPECT_EQ(storepoint.getDefaultCalendar(), five);
  EXPECT_EQ(a->getOwnCalendar(), five);
  // B relied on the default without a calendar of its own, and the removal must not give it one.
  EXPECT_EQ(b->getOwnCalendar(), nullptr);
  EXPECT_EQ(storepoint.calendars().size(), 2u);
}

} // namespace
} // namespace tvx
