/*
 * Checks how a storepoint judges and advances progress: which activities fall in the update range,
 * what updating on schedule writes to them, and the day counts and percentages summed over them.
 * The fixture fixes the clock at Monday 4 March 2024 and loads the default calendars, and its
 * helper stores activities whose durations come from the "5 Day" calendar. The tests then set
 * actual dates or remaining durations on the stored activities and read the storepoint's answers.
 * Periods are half open, so an activity over 4 to 9 March works Monday to Friday.
 */
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/default_calendars.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

// March 2024: the 4th, 11th and 18th are Mondays.
using tvx::testing::march;
using tvx::testing::days;

// The clock is declared before the storepoint, so it is already fixed when the storepoint is
// constructed and is released after it. The default calendar has to be set before the first add,
// which takes working durations from it.
class StorepointProgressTest : public ::testing::Test {
protected:
  StorepointProgressTest() : clock(date(2024, 3, 4)), storepoint("Update", BaseUnit::Days, nullptr) {
    for (auto& calendar : default_calendars()) {
      storepoint.addCalendar(std::move(calendar));
    }
    storepoint.setDefaultCalendar(storepoint.getCalendar("5 Day"));
  }

  // A task over [start, next) lasting its working days.
  Activity* add(const std::string& id, ptime start, ptime next, ActivityType type = ActivityType::Task) {
    // The local activity is moved into the storepoint, so the durations are set through the
    // returned pointer, on the stored one. From 4 to 14 March gives 8 working days, the weekend of
    // the 9th and 10th left out; types of zero duration get 0 whatever their dates.
    Activity activity(id, &storepoint);
    activity.setType(type);
    activity.setCurrentDates(make_date_period(start, next));
    Activity* stored = storepoint.createActivity(std::move(activity));
    const BaseSpan working =
        is_zero_duration_type(type) ? days(0)
                                    : storepoint.getDefaultCalendar()->workingDuration(Period(start, next, BaseUnit::Days));
    stored->setOriginalDurationValue(working);
    stored->setRemainingDuration(working, 0);
    stored->setAtCompletionDuration(working);
    return stored;
  }

  testing::ScopedFixedClock clock;
  Storepoint storepoint;
};

TEST_F(StorepointProgressTest, UpdateRangeReachesBackToThePreviousDataDate) {
  Storepoint previous("Planned", BaseUnit::Days, nullptr);
  previous.setDataDate(march(11));
  // The range runs from the 11th up to but not including the 18th: Spanning overlaps its start,
  // while After begins on its end and is out. Running lies before the range by its dates but has
  // started without finishing, so it is in; Done lies inside it but is finished, so it is out.
  storepoint.setDataDate(march(18));
  const Activity* before = add("Before", march(4), march(9));
  const Activity* spanning = add("Spanning", march(8), march(13));
  const Activity* within = add("Within", march(12), march(15));
  const Activity* after = add("After", march(18), march(23));
  Activity* running = add("Running", march(1), march(2));
  running->setActualStart(march(1));
  Activity* done = add("Done", march(12), march(13));
  done->setActualDates(make_date_period(march(12), march(13)));

  EXPECT_FALSE(storepoint.isInUpdateRange(*before, &previous));
  EXPECT_TRUE(storepoint.isInUpdateRange(*spanning, &previous));
  EXPECT_TRUE(storepoint.isInUpdateRange(*within, &previous));
  EXPECT_FALSE(storepoint.isInUpdateRange(*after, &previous));
  EXPECT_TRUE(storepoint.isInUpdateRange(*running, &previous));
  EXPECT_FALSE(storepoint.isInUpdateRange(*done, &previous));
  // Without the previous storepoint the range reaches back to the start date.
  EXPECT_TRUE(storepoint.isInUpdateRange(*before, nullptr));
}

TEST_F(StorepointProgressTest, UpdatingOnScheduleProgressesUpToTheDate) {
  Activity* past = add("Past", march(4), march(9));
  Activity* spanning = add("Spanning", march(11), march(16));
  Activity* future = add("Future", march(18), march(23));
  Activity* milestone = add("Milestone", march(6), march(6), ActivityType::FinishMilestone);
  const std::uint32_t revision = storepoint.revisionCount();
  storepoint.updateOnSchedule(march(13));
  // The whole update counts as one revision, however many activities it changes.
  EXPECT_EQ(storepoint.revisionCount(), revision + 1);

  EXPECT_TRUE(past->isComplete());
  EXPECT_EQ(past->actualStart(), march(4));
  EXPECT_EQ(past->actualNext(), march(9));
  EXPECT_EQ(past->getActualDuration(), days(5));
  // Completion leaves the stored remaining duration at the 5 days that add wrote; it is not reset
  // to zero.
  EXPECT_EQ(past->storedRemainingDuration(), days(5));

  EXPECT_TRUE(spanning->isInProgress());
  EXPECT_EQ(spanning->actualStart(), march(11));
  // Of the five working days from Monday the 11th, the 11th and 12th lie before the update date,
  // so 2 are done and 3 remain. The update date itself still counts as remaining.
  EXPECT_EQ(spanning->getActualDuration(), days(2));
  EXPECT_EQ(spanning->getRemainingDuration(), days(3));

  EXPECT_TRUE(future->isUnstarted());
  EXPECT_EQ(future->getRemainingDuration(), days(5));

  EXPECT_TRUE(milestone->isComplete());
  EXPECT_EQ(milestone->actualNext(), march(6));
}

TEST_F(StorepointProgressTest, AnEmptyStorepointHasNoStatistics) {
  EXPECT_EQ(storepoint.durationPercentComplete(), 0.0);
  EXPECT_EQ(storepoint.completedActivityCount(), 0u);
  EXPECT_EQ(storepoint.originalDurationDays(), 0);
  EXPECT_EQ(storepoint.remainingDurationDays(), 0);
  // No finish at all: no days, rather than a count from an unset date.
  EXPECT_EQ(storepoint.calendarDaysTotal(), 0);
  EXPECT_EQ(storepoint.workingDaysTotal(), 0);
  EXPECT_EQ(storepoint.calendarDaysRemaining(march(20)), 0);
  storepoint.setFinishDate(march(15));
  // Five days past the finish the answer is 0, not -5.
  EXPECT_EQ(storepoint.calendarDaysRemaining(march(20)), 0);
  EXPECT_EQ(storepoint.workingDaysRemaining(march(20)), 0);
  const std::uint32_t revision = storepoint.revisionCount();
  storepoint.updateOnSchedule(march(20));
  // An update with no activity to progress still counts a revision.
  EXPECT_EQ(storepoint.revisionCount(), revision + 1);
}

TEST_F(StorepointProgressTest, DayCountsUseTheStoredFinishOrElseTheProjectFinish) {
  storepoint.setStartDate(march(4));
  storepoint.setFinishDate(march(11));
  // The finish is exclusive: the 4th to the 11th is 7 days, 5 of them working. From Wednesday the
  // 6th there are 5 calendar days left, and 3 working ones, the 6th to the 8th.
  EXPECT_EQ(storepoint.calendarDaysTotal(), 7);
  EXPECT_EQ(storepoint.workingDaysTotal(), 5);
  EXPECT_EQ(storepoint.calendarDaysRemaining(march(6)), 5);
  EXPECT_EQ(storepoint.remainingCalendarDays(march(6)), 5);
  EXPECT_EQ(storepoint.workingDaysRemaining(march(6)), 3);

  // Unset until the scheduler writes it: the latest current finish serves.
  storepoint.setFinishDate(ptime());
  add("A", march(4), march(19));
  // The activity's period ends before the 19th, so its last day is the 18th, and the counts run
  // from the 4th up to that day without including it: 14 calendar days, or two working weeks.
  EXPECT_EQ(storepoint.calendarDaysTotal(), 14);
  EXPECT_EQ(storepoint.workingDaysTotal(), 10);
}

TEST_F(StorepointProgressTest, ActivityCountsAndDurationDays) {
  Activity* complete = add("Complete", march(4), march(9));
  complete->setActualDates(make_date_period(march(4), march(9)));
  Activity* running = add("Running", march(4), march(14));
  running->setActualStart(march(4));
  running->setRemainingDuration(days(4), 0);
  add("Waiting", march(11), march(16));
  Activity* started = add("Started", march(4), march(4), ActivityType::StartMilestone);
  started->setActualStart(march(4));

  // A start milestone is complete as soon as it has started, so Started is counted here along with
  // Complete and is missing from the activities in progress below.
  EXPECT_EQ(storepoint.completedActivityCount(), 2u);
  std::vector<const Activity*> all;
  for (const auto& activity : storepoint.activities()) {
    all.push_back(activity.get());
  }
  EXPECT_EQ(storepoint.inProgressActivityCount(all), 1u);

  // Calendar days of the original durations: 5 + 8 + 5 days from each start.
  EXPECT_EQ(storepoint.originalDurationDays(), 18);
  EXPECT_EQ(storepoint.totalCrewDays(), 18);
  // Remaining: 4 back from the running one's end, 5 of the waiting one.
  EXPECT_EQ(storepoint.remainingDurationDays(), 9);
  EXPECT_EQ(storepoint.remainingCrewDays(), 9);
  // 9 of the 18 days remain, so half is done. Complete adds nothing to the 9, although add gave it
  // a remaining duration of 5 days.
  EXPECT_DOUBLE_EQ(storepoint.durationPercentComplete(), 0.5);
}

} // namespace
} // namespace tvx
