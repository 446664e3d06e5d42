/*
 * Pins down what editing an activity changes besides the value that was set. The tests cover ID
 * cleaning, date periods, durations and their units, the links between remaining duration,
 * original duration, actual dates and cost, and changes of the activity type. Periods are half
 * open: the next instant is the first one after the period, and the finish lies one tick before
 * it. Day numbers count from a Monday. Some tests use an activity without a storepoint, others
 * need one for its base unit, project link or calendars.
 */
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

using tvx::testing::monday;
using tvx::testing::nadt;
using tvx::testing::tick;

using tvx::testing::day;
using tvx::testing::days;

// Cleaning comes before the check for emptiness, so a text made of control characters alone is
// refused just like an empty one. A refusal keeps the old ID and its fragments and logs nothing.
TEST(ActivitySetId, CleansControlCharactersAndRefusesEmptyOrUnsplittableIds) {
  testing::LogCapture log;
  Activity activity("A1", nullptr);
  EXPECT_TRUE(activity.setId("A\t10"));
  EXPECT_EQ(activity.getId(), "A10");
  EXPECT_EQ(activity.getIdFragments(), IdFragments::split("A10"));
  EXPECT_FALSE(activity.setId("\x01\x02\x7f"));
  EXPECT_FALSE(activity.setId(""));
  EXPECT_EQ(activity.getId(), "A10");
  // UTF-8 bytes are no control characters.
  EXPECT_TRUE(activity.setId("Bau\xc3\xa9-1"));
  EXPECT_EQ(activity.getId(), "Bau\xc3\xa9-1");
  // Taken, the text itself becomes the ID; refused, it is left cleaned.
  std::string taken = "C1-P1EWCC-\x01" "AWP01-3810";
  // The text above is written as two literals because the "A" after "\x01" is a hex digit and
  // would otherwise become part of the escape.
  EXPECT_TRUE(activity.takeId(taken));
  EXPECT_EQ(activity.getId(), "C1-P1EWCC-AWP01-3810");
  EXPECT_EQ(activity.getIdFragments(), IdFragments::split("C1-P1EWCC-AWP01-3810"));
  EXPECT_TRUE(taken.empty());
  std::string refused = "\x01\x02";
  EXPECT_FALSE(activity.takeId(refused));
  EXPECT_TRUE(refused.empty());
  EXPECT_EQ(activity.getId(), "C1-P1EWCC-AWP01-3810");
  EXPECT_TRUE(log.texts().empty());
}

// For a milestone either setter moves both ends, while for a task each setter moves its own end
// and leaves the other.
TEST(ActivityPeriodSetters, MilestonesGetZeroLengthPeriods) {
  Activity milestone("M", nullptr);
  milestone.setType(ActivityType::StartMilestone);
  milestone.setCurrentStartDate(monday + boost::posix_time::hours(8));
  EXPECT_EQ(milestone.currentStart(), monday + boost::posix_time::hours(8));
  EXPECT_EQ(milestone.currentNext(), monday + boost::posix_time::hours(8));
  // With a length of zero the finish falls one tick before the start.
  EXPECT_EQ(milestone.currentFinish(), monday + boost::posix_time::hours(8) - tick);
  milestone.setEarlyNext(day(2));
  EXPECT_EQ(milestone.earlyStart(), day(2));
  EXPECT_EQ(milestone.earlyNext(), day(2));
  // Given a longer period, a milestone keeps the start and drops the rest.
  milestone.setLateDates(make_date_period(day(1), day(5)));
  EXPECT_EQ(milestone.lateStart(), day(1));
  EXPECT_EQ(milestone.lateNext(), day(1));

  Activity task("T", nullptr);
  task.setCurrentDates(make_date_period(day(0), day(5)));
  task.setCurrentStartDate(day(1));
  EXPECT_EQ(task.currentPeriod(), make_date_period(day(1), day(5)));
  task.setCurrentNextDate(day(3));
  EXPECT_EQ(task.currentPeriod(), make_date_period(day(1), day(3)));
  EXPECT_EQ(task.currentFinish(), day(3) - tick);
  // No order check.
  task.setCurrentNextDate(day(0));
  EXPECT_EQ(task.currentNext(), day(0));
}

TEST(ActivityPeriodSetters, ActualStartAndNextKeepEachOtherConsistent) {
  Activity task("T", nullptr);
  task.setCurrentDates(make_date_period(day(0), day(5)));
  task.setActualDates(make_date_period(day(1), day(4)));
  // Clearing the start must clear the next instant too, since an activity cannot be finished
  // without having been started.
  task.setActualStart(nadt);
  EXPECT_TRUE(task.actualStart().is_not_a_date_time());
  EXPECT_TRUE(task.actualNext().is_not_a_date_time());

  // The missing start is filled in from the current period, day 0, and not from the earlier actual
  // start on day 1.
  task.setActualNext(day(4));
  EXPECT_EQ(task.actualStart(), day(0));
  EXPECT_EQ(task.actualNext(), day(4));

  task.clearActualStart();
  EXPECT_FALSE(task.isStarted());
  EXPECT_TRUE(task.actualNext().is_not_a_date_time());
}

// The early path dates survive although the early, late and late path dates are cleared. All five
// periods are set first, so that an unset result can only come from the clearing.
TEST(ActivityPeriodSetters, ClearScheduleDatesKeepsCurrentAndEarlyPath) {
  Activity task("T", nullptr);
  const DatePeriod period = make_date_period(day(0), day(2));
  task.setCurrentDates(period);
  task.setEarlyDates(period);
  task.setLateDates(period);
  task.setEarlyPathDates(period);
  task.setLatePathDates(period);
  task.clearScheduleDates();
  EXPECT_EQ(task.currentPeriod(), period);
  EXPECT_EQ(task.earlyPathPeriod(), period);
  EXPECT_TRUE(task.earlyStart().is_not_a_date_time());
  EXPECT_TRUE(task.lateStart().is_not_a_date_time());
  EXPECT_TRUE(task.latePathStart().is_not_a_date_time());
}

// Spans given in weeks or hours are converted to the storepoint's base unit, here days, when they
// are stored. Floats may be negative and keep their sign.
TEST(ActivityDurations, StoredInTheBaseUnitFromTheirReferenceInstant) {
  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  Activity task("T", &storepoint);
  task.setCurrentDates(make_date_period(day(0), day(10)));
  task.setOriginalDurationValue(BaseSpan{2, BaseUnit::Weeks});
  EXPECT_EQ(task.storedOriginalDuration(), days(14));
  task.setAtCompletionDuration(BaseSpan{48, BaseUnit::Hours});
  EXPECT_EQ(task.storedAtCompletionDuration(), days(2));
  task.setFreeFloat(BaseSpan{1, BaseUnit::Weeks});
  EXPECT_EQ(task.getFreeFloat(), days(7));
  task.setTotalFloat(BaseSpan{-1, BaseUnit::Weeks});
  EXPECT_EQ(task.getTotalFloat(), days(-7));
  task.setActualDuration(BaseSpan{1, BaseUnit::Weeks});
  EXPECT_EQ(task.storedActualDuration(), days(7));
  // The remaining duration and the path float keep the unit given.
  task.setRemainingDuration(BaseSpan{3, BaseUnit::Weeks}, 1);
  EXPECT_EQ(task.storedRemainingDuration(), (BaseSpan{3, BaseUnit::Weeks}));

  // Months count from the reference: February 2024 has 29 days.
  Activity february("F", &storepoint);
  // One month from 1 February 2024 ends on 1 March, which makes 29 days. A fixed month length of
  // 30 days would fail here.
  february.setCurrentDates(make_date_period(ptime(date(2024, 2, 1)), ptime(date(2024, 3, 1))));
  february.setOriginalDurationValue(BaseSpan{1, BaseUnit::Months});
  EXPECT_EQ(february.storedOriginalDuration(), days(29));
}

// Without current dates there is no start to count from, yet two weeks still become 14 days and no
// error is logged.
TEST(ActivityDurations, AnActivityWithoutDatesStillConverts) {
  testing::LogCapture log;
  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  Activity task("T", &storepoint);
  task.setOriginalDurationValue(BaseSpan{2, BaseUnit::Weeks});
  EXPECT_EQ(task.storedOriginalDuration(), days(14));
  EXPECT_TRUE(log.texts(LogLevel::error).empty());
}

// The remaining duration follows the original until it is edited itself. A changed original also
// clears the early and late dates, as they were calculated from the old length.
TEST(ActivityDurations, RemainingFollowsAnUneditedOriginal) {
  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  Activity task("T", &storepoint);
  task.setCurrentDates(make_date_period(day(0), day(5)));
  task.setOriginalDurationValue(days(5));
  EXPECT_EQ(task.storedRemainingDuration(), days(5));
  task.setEarlyDates(make_date_period(day(0), day(5)));
  task.setLateDates(make_date_period(day(0), day(5)));
  task.setOriginalDurationValue(days(8));
  EXPECT_EQ(task.storedRemainingDuration(), days(8));
  EXPECT_TRUE(task.earlyStart().is_not_a_date_time());
  EXPECT_TRUE(task.lateStart().is_not_a_date_time());

  // Without a project nothing links the remaining duration back: after it
  // was edited it stays.
  task.setRemainingDuration(days(3), 1);
  task.setOriginalDurationValue(days(10));
  EXPECT_EQ(task.storedRemainingDuration(), days(3));
}

// Provides an unstarted five-day task inside a project, with original, at-completion and remaining
// duration all at 5 days.
class RemainingDurationTest : public ::testing::Test {
protected:
  RemainingDurationTest() : storepoint("Planned", BaseUnit::Days, &project), task("T", &storepoint) {
    task.setCurrentDates(make_date_period(day(0), day(5)));
    task.setOriginalDurationValue(days(5));
    task.setAtCompletionDuration(days(5));
  }
  // The order of these members matters: the storepoint takes the project's address and the task
  // the storepoint's, so each is built after, and destroyed before, the one it points to.
  Project project;
  Storepoint storepoint;
  Activity task;
};

// Nothing left to do means done, so the task gets its planned dates as actual dates.
TEST_F(RemainingDurationTest, ZeroFinishesAnUnstartedTask) {
  EXPECT_TRUE(task.setRemainingDuration(days(0), 1));
  EXPECT_TRUE(task.isFinished());
  EXPECT_EQ(task.actualPeriod(), task.currentPeriod());
}

// A hammock is exempt from this: the zero is accepted but does not finish it.
TEST_F(RemainingDurationTest, ZeroLeavesAHammockUnfinished) {
  task.setType(ActivityType::Hammock);
  EXPECT_TRUE(task.setRemainingDuration(days(0), 1));
  EXPECT_FALSE(task.isFinished());
}

TEST_F(RemainingDurationTest, NegativeIsRefused) {
  testing::LogCapture log;
  EXPECT_FALSE(task.setRemainingDuration(days(-1), 1));
  EXPECT_EQ(task.storedRemainingDuration(), days(5));
  const auto records = log.records();
  // Stops the test here if the count is wrong, because the lines below index the first record.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, LogLevel::error);
  EXPECT_EQ(records[0].text, "Attempt to set a negative remaining duration.");
  EXPECT_EQ(records[0].function, "tvx::Activity::setRemainingDuration");
}

// A new project links the two durations, so 6 days remaining makes the original 6. Once unlinked,
// the edit to 4 leaves the original at 6.
TEST_F(RemainingDurationTest, OriginalFollowsWhileUnstartedWhenTheProjectLinksThem) {
  EXPECT_TRUE(task.setRemainingDuration(days(6), 1));
  EXPECT_EQ(task.storedOriginalDuration(), days(6));

  project.setRemainingDurationLink(RemainingDurationLink::Unlinked);
  EXPECT_TRUE(task.setRemainingDuration(days(4), 1));
  EXPECT_EQ(task.storedOriginalDuration(), days(6));
}

TEST_F(RemainingDurationTest, FinishedActivitiesKeepZeroAndCostFollows) {
  task.setBudgetedCost(currency_t{10000});
  task.setRemainingDuration(days(1), 1);
  // 4 of 5 days done.
  EXPECT_EQ(task.storedCostToDate(), currency_t{8000});
  // An actual next date makes the task finished. From then on the 3 days passed below are stored
  // as zero, and the cost to date reaches the full budget.
  task.setActualDates(make_date_period(day(0), day(5)));
  task.setRemainingDuration(days(3), 1);
  EXPECT_EQ(task.storedRemainingDuration(), days(0));
  EXPECT_EQ(task.storedCostToDate(), currency_t{10000});
}

TEST_F(RemainingDurationTest, ChangesClearTheScheduleDates) {
  task.setEarlyDates(make_date_period(day(0), day(5)));
  // Setting the value already held is no change, so the early dates stay. The edit to 2 days
  // clears them.
  task.setRemainingDuration(days(5), 1);
  EXPECT_FALSE(task.earlyStart().is_not_a_date_time());
  task.setRemainingDuration(days(2), 1);
  EXPECT_TRUE(task.earlyStart().is_not_a_date_time());
}

TEST_F(RemainingDurationTest, PercentCompleteSetsTheRemainingDurationRoundedDown) {
  // Unlinked, so that edits of the remaining duration leave the original at 5 days. The
  // at-completion duration of 10 then tells the two percentages apart.
  project.setRemainingDurationLink(RemainingDurationLink::Unlinked);
  task.setAtCompletionDuration(days(10));
  struct Case {
    double percent;
    std::int32_t remaining;
  };
  // The remaining part is cut to whole days: 25 percent of 10 days leaves 7.5, stored as 7, and 99
  // percent leaves 0.1, stored as 0. The case 0.9 guards against floating point error: 1 - 0.9 is
  // slightly below 0.1 in double, so plainly cutting ten times that would give 0 instead of 1.
  for (const Case& c : {Case{0.25, 7}, Case{0.05, 9}, Case{0.9, 1}, Case{0.7, 3}, Case{0.0, 10}, Case{0.99, 0}}) {
    // Each case edits its own copy, so that no result depends on the case before it.
    Activity copy = task;
    EXPECT_TRUE(copy.setAtCompletionPercentComplete(percent_t{c.percent})) << c.percent;
    EXPECT_EQ(copy.storedRemainingDuration(), days(c.remaining)) << c.percent;
  }
  Activity copy = task;
  EXPECT_TRUE(copy.setOriginalDurationPercentComplete(percent_t{0.4}));
  // This percentage counts against the original duration: 60 percent of 5 days is 3, where the
  // at-completion duration would give 6.
  EXPECT_EQ(copy.storedRemainingDuration(), days(3));

  testing::LogCapture log;
  // NaN is listed because it compares false with both limits, so a check written as "below 0 or
  // above 1" would let it through.
  for (double bad : {-0.1, 1.5, std::nan("")}) {
    Activity refused = task;
    EXPECT_FALSE(refused.setAtCompletionPercentComplete(percent_t{bad}));
    EXPECT_EQ(refused.storedRemainingDuration(), task.storedRemainingDuration());
  }
  EXPECT_TRUE(log.contains(LogLevel::warning, "Activity T: Invalid percent value ( 1.5 )."));

  Activity milestone = task;
  milestone.setType(ActivityType::FinishMilestone);
  // A milestone accepts the percentage, but has no length of which half could remain.
  EXPECT_TRUE(milestone.setAtCompletionPercentComplete(percent_t{0.5}));
  EXPECT_EQ(milestone.storedRemainingDuration(), days(0));
}

// The actual period shrinks to its start, even though the new type is a finish milestone.
TEST(ActivitySetType, TaskToMilestoneKeepsOneActualInstant) {
  Activity task("T", nullptr);
  task.setCurrentDates(make_date_period(day(0), day(5)));
  task.setEarlyDates(make_date_period(day(0), day(5)));
  task.setActualDates(make_date_period(day(0), day(5)));
  task.setType(ActivityType::FinishMilestone);
  EXPECT_EQ(task.actualStart(), day(0));
  EXPECT_EQ(task.actualNext(), day(0));
  EXPECT_TRUE(task.isFinished());
  // Only the actual period changes.
  EXPECT_EQ(task.currentPeriod(), make_date_period(day(0), day(5)));
  EXPECT_EQ(task.earlyPeriod(), make_date_period(day(0), day(5)));
  // The stored original duration and the one reported differ for a milestone: 1 day is kept in the
  // field while the getter answers 0.
  EXPECT_EQ(task.storedOriginalDuration(), days(1));
  EXPECT_EQ(task.getOriginalDuration(), days(0));
}

// A started milestone is also finished, as both happen in one instant. Turned into a task it keeps
// that instant as a zero-length actual period, and its original duration ends at 1 day although 0
// was set.
TEST(ActivitySetType, StartedStartMilestoneBecomesAFinishedTask) {
  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  Activity milestone("M", &storepoint);
  milestone.setType(ActivityType::StartMilestone);
  milestone.setOriginalDurationValue(days(0));
  milestone.setActualStart(day(2));
  milestone.setType(ActivityType::Task);
  EXPECT_TRUE(milestone.isFinished());
  EXPECT_EQ(milestone.actualStart(), day(2));
  EXPECT_EQ(milestone.actualNext(), day(2));
  EXPECT_EQ(milestone.storedOriginalDuration(), days(1));
}

// Changing the type must not invent actual dates for an activity that has none.
TEST(ActivitySetType, UnstartedStartMilestoneBecomesAnUnstartedTask) {
  Activity milestone("M", nullptr);
  milestone.setType(ActivityType::StartMilestone);
  milestone.setType(ActivityType::Task);
  EXPECT_FALSE(milestone.isStarted());
  EXPECT_TRUE(milestone.actualNext().is_not_a_date_time());
}

TEST(ActivitySetType, FinishMilestoneToTask) {
  Activity finished("F", nullptr);
  finished.setType(ActivityType::FinishMilestone);
  // Giving the milestone its actual next date finishes it, and the start seen after the change of
  // type is the same instant.
  finished.setActualNextDate(day(3));
  ASSERT_TRUE(finished.isFinished());
  finished.setType(ActivityType::Task);
  EXPECT_TRUE(finished.isFinished());
  EXPECT_EQ(finished.actualStart(), day(3));
  EXPECT_EQ(finished.actualNext(), day(3));

  Activity open("O", nullptr);
  open.setType(ActivityType::FinishMilestone);
  open.setType(ActivityType::Task);
  EXPECT_FALSE(open.isStarted());
}

TEST(ActivityDerivedDurations, FromTheDatesThroughTheCalendar) {
  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  for (auto& calendar : default_calendars()) {
    storepoint.addCalendar(std::move(calendar));
  }
  // The calendar is looked up by name among those just added, so the loop has to run first. With
  // five working days a week, the expected durations below leave out the weekend.
  storepoint.setDefaultCalendar(storepoint.getCalendar("5 Day"));
  storepoint.setDataDate(day(8));

  // Started Monday, still running on the data date (Tuesday of the next
  // week); planned through Wednesday of the next week.
  Activity running("R", &storepoint);
  running.setCurrentDates(make_date_period(day(0), day(10)));
  running.setActualDates(make_date_period(day(0), ptime()));
  // Starts at 1 day, so that the 8 expected below can only come from the update.
  running.setAtCompletionDuration(days(1));
  running.updateDerivedDurations(storepoint);
  // Day 0 up to day 10 holds five working days in the first week and three in the second.
  EXPECT_EQ(running.storedAtCompletionDuration(), days(8));
  // No actual finish is set, so the count ends at the data date: five working days in the first
  // week and the Monday of the second.
  EXPECT_EQ(running.storedActualDuration(), days(6));

  Activity done("D", &storepoint);
  done.setCurrentDates(make_date_period(day(0), day(3)));
  done.setActualDates(make_date_period(day(0), day(3)));
  done.setAtCompletionDuration(days(1));
  done.updateDerivedDurations(storepoint);
  EXPECT_EQ(done.storedAtCompletionDuration(), days(3));
  // Finished before the data date, the activity is measured to its actual end and not to day 8.
  EXPECT_EQ(done.storedActualDuration(), days(3));

  // Unstarted: the at-completion duration takes the original duration; an
  // at-completion duration other than 1 is left alone.
  Activity planned("P", &storepoint);
  planned.setCurrentDates(make_date_period(day(0), day(3)));
  planned.setOriginalDurationValue(days(4));
  planned.setAtCompletionDuration(days(1));
  planned.updateDerivedDurations(storepoint);
  EXPECT_EQ(planned.storedAtCompletionDuration(), days(4));
  // The at-completion duration is 4 by now and no longer 1, so the new original does not reach it.
  planned.setOriginalDurationValue(days(6));
  planned.updateDerivedDurations(storepoint);
  EXPECT_EQ(planned.storedAtCompletionDuration(), days(4));
}

TEST(ActivityBudget, CalculatedCostToDateFollowsTheBudget) {
  Activity task("T", nullptr);
  task.setCurrentDates(make_date_period(day(0), day(4)));
  task.setAtCompletionDuration(days(4));
  task.setRemainingDuration(days(3), 0);
  // One of 4 days is done, which gives a quarter of the budget. The budget is set last, so the
  // cost has to be recalculated by this call and not only by the edit of the remaining duration.
  task.setBudgetedCost(currency_t{4000});
  EXPECT_EQ(task.storedCostToDate(), currency_t{1000});
  EXPECT_FALSE(task.isCostToDateEntered());
}

} // namespace
} // namespace tvx
