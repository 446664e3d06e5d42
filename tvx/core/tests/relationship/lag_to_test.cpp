/*
 * Checks how a day picked by the user of a link becomes a lag, counted in working days from an
 * anchor date on the predecessor. The anchor is the predecessor's finish for FS and FF links and
 * its start for SS and SF links. The fixture's dates stay within Monday to Friday, so working days
 * and calendar days agree in each case.
 */
#include "tvx/core/relationship/lag_to.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/model_shorthands.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tvx {
namespace {

using tvx::testing::day;
using tvx::testing::days;
using tvx::testing::FF;
using tvx::testing::FS;
using tvx::testing::SF;
using tvx::testing::SS;

// A predecessor that finishes at the midnight between Tuesday and Wednesday
// (5/6 March 2024) and a successor on Thursday, both under the five-day
// calendar of a storepoint counting in days.
class LagToTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::vector<std::unique_ptr<Calendar>> calendars = default_calendars();
    // Moving a unique_ptr hands over the calendar without relocating it, so this pointer still
    // refers to the same object once the storepoint owns it.
    Calendar* five = calendars[0].get();
    for (auto& calendar : calendars) {
      storepoint.addCalendar(std::move(calendar));
    }
    predecessor = storepoint.createActivity(Activity("P", &storepoint));
    successor = storepoint.createActivity(Activity("S", &storepoint));
    predecessor->setCalendar(five);
    successor->setCalendar(five);
    // Period ends are exclusive: day(2) means the predecessor works Monday and Tuesday, and day(4)
    // below means the successor works Thursday only.
    predecessor->setCurrentDates(make_date_period(day(0), day(2)));
    successor->setCurrentDates(make_date_period(day(3), day(4)));
  }

  Storepoint storepoint{"Planned", BaseUnit::Days, nullptr};
  Activity* predecessor = nullptr;
  Activity* successor = nullptr;
};

TEST_F(LagToTest, WorkingDaysFromTheAnchorToTheChosenDay) {
  struct Case {
    RelationshipType type;
    DateTime chosen;
    std::int32_t lag;
  };
  // For FF and SF the chosen day counts in full: FF with Wednesday runs from day(2) to day(3),
  // giving 1, and SF with Monday runs from day(0) to day(1), also 1. FS and SS count to the start
  // of the chosen day, so FS with Monday gives 0 - 2 = -2.
  const Case cases[] = {
      {FS, day(3), 1},  // Thursday
      {FS, day(2), 0},  // Wednesday
      {FS, day(0), -2}, // Monday
      // The finish counts to the end of the chosen day.
      {FF, day(2), 1},
      {FF, day(1), 0},
      // From the predecessor's start on Monday.
      {SS, day(3), 3},
      {SF, day(0), 1},
  };
  for (const Case& test : cases) {
    const Relationship link(predecessor, successor, test.type, days(0), false);
    EXPECT_EQ(lag_to_lag(link, test.chosen, storepoint), days(test.lag))
        << relationship_type_code(test.type) << " " << boost::posix_time::to_simple_string(test.chosen);
  }
}

// All four types propose Thursday, but by two routes: FS and SS take the successor's start,
// day(3), while FF and SF take the last day before its exclusive finish, day(4).
TEST_F(LagToTest, ProposesTheSuccessorsStartOrTheDayItFinishes) {
  EXPECT_EQ(lag_to_initial_date(Relationship(predecessor, successor, FS, days(0), false)), day(3));
  EXPECT_EQ(lag_to_initial_date(Relationship(predecessor, successor, SS, days(0), false)), day(3));
  EXPECT_EQ(lag_to_initial_date(Relationship(predecessor, successor, FF, days(0), false)), day(3));
  EXPECT_EQ(lag_to_initial_date(Relationship(predecessor, successor, SF, days(0), false)), day(3));
  EXPECT_EQ(lag_to_anchor(Relationship(predecessor, successor, FS, days(0), false)), day(2));
  EXPECT_EQ(lag_to_anchor(Relationship(predecessor, successor, SF, days(0), false)), day(0));
}

TEST_F(LagToTest, WithoutPredecessorDatesThereIsNoAnchor) {
  // Default-constructed times are not-a-date-time, which is_special() reports, so the missing date
  // passes through to the anchor.
  predecessor->setCurrentDates(DatePeriod(DateTime(), DateTime()));
  EXPECT_TRUE(lag_to_anchor(Relationship(predecessor, successor, FS, days(0), false)).is_special());
}

} // namespace
} // namespace tvx
