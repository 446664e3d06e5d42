/*
 * Checks that a task's early and late dates survive duration edits while an
 * ActivityStoredValuesLoad on it is in scope, and that an edit made after it has gone clears them
 * again. The fixture gives the task both periods up front, so a test can tell kept dates from
 * cleared ones.
 */
#include "tvx/core/activity/activity_stored_values_load.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

using tvx::testing::monday;

using tvx::testing::day;
using tvx::testing::days;

class ActivityStoredValuesLoadTest : public ::testing::Test {
protected:
  ActivityStoredValuesLoadTest() : storepoint("Planned", BaseUnit::Days, &project), task("T", &storepoint) {
    task.setCurrentDates(make_date_period(day(0), day(5)));
    task.setOriginalDurationValue(days(5));
    task.setEarlyDates(early);
    task.setLateDates(late);
  }
  // Declaration order matters: the storepoint is built with the project's address and the task
  // with the storepoint's.
  Project project;
  Storepoint storepoint;
  Activity task;
  const DatePeriod early = make_date_period(day(0), day(5));
  const DatePeriod late = make_date_period(day(1), day(6));
};

TEST_F(ActivityStoredValuesLoadTest, DurationSettersKeepTheScheduleDatesAndTheirRules) {
  {
    // The inner block ends the load's lifetime, so the checks below read the dates after its
    // destructor has run.
    const ActivityStoredValuesLoad load(task);
    task.setOriginalDurationValue(days(8));
    EXPECT_TRUE(task.setRemainingDuration(days(6), 0));
  }
  EXPECT_EQ(task.earlyPeriod(), early);
  EXPECT_EQ(task.latePeriod(), late);
  // The fixture sets no late path dates, so keeping the late period must not fill them in.
  EXPECT_TRUE(task.latePathStart().is_not_a_date_time());
  // The setters' own rules still hold: the remaining duration followed the
  // unedited original, and the linked original followed the remaining one.
  EXPECT_EQ(task.storedRemainingDuration(), days(6));
  EXPECT_EQ(task.storedOriginalDuration(), days(6));

  // Editing afterwards clears them.
  task.setRemainingDuration(days(2), 1);
  EXPECT_TRUE(task.earlyStart().is_not_a_date_time());
  EXPECT_TRUE(task.lateStart().is_not_a_date_time());
}

TEST_F(ActivityStoredValuesLoadTest, DatesSetWhileLoadingStay) {
  const DatePeriod later = make_date_period(day(2), day(7));
  {
    const ActivityStoredValuesLoad load(task);
    task.setOriginalDurationValue(days(8));
    // Only the early dates change here: days 2 to 7 must outlast the load, next to the fixture's
    // late period.
    task.setEarlyDates(later);
  }
  EXPECT_EQ(task.earlyPeriod(), later);
  EXPECT_EQ(task.latePeriod(), late);
}

} // namespace
} // namespace tvx
