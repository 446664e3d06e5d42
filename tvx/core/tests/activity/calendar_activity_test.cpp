/*
 * Tests edits made through CalendarActivity, which wraps an Activity and changes its dates,
 * durations and percents by the working days of its calendar. The fixture stores one task in a
 * storepoint; a test wraps it, makes an edit, often with a LockMode that says what must stay put,
 * and reads the result back from the task itself. Edits return false when refused. The next date
 * is the first moment after the work, so 4 to 9 March covers Monday to Friday.
 */
#include "tvx/core/activity/calendar_activity.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

// March 2024: the 4th and 11th are Mondays.
using tvx::testing::march;
// Some edits push a start back before March. 2024 is a leap year, so Thursday 29 February counts
// as a working day.
ptime february(int day) { return ptime(date(2024, 2, day)); }
using tvx::testing::days;

// A storepoint in days on "5 Day" (Saturday and Sunday off) and an
// unstarted task from Monday 4 March to Saturday 9 March: 5 working days.
class CalendarActivityTest : public ::testing::Test {
protected:
  CalendarActivityTest() : clock(date(2024, 3, 1)), storepoint("Planned", BaseUnit::Days, nullptr) {
    for (auto& calendar : default_calendars()) {
      storepoint.addCalendar(std::move(calendar));
    }
    // The calendars have to be added first, because "5 Day" is looked up among them. The task
    // comes afterwards, so that its durations are counted on this calendar from the beginning.
    storepoint.setDefaultCalendar(storepoint.getCalendar("5 Day"));
    task = add("A100", ActivityType::Task);
  }

  Activity* add(const std::string& id, ActivityType type) {
    Activity activity(id, &storepoint);
    activity.setType(type);
    activity.setCurrentDates(make_date_period(march(4), march(9)));
    Activity* stored = storepoint.createActivity(std::move(activity));
    // The edit goes to the stored object, since the local one has been moved from. For a task,
    // five working days from 4 March end at the same 9 March, so only the duration changes, from
    // its default of one day.
    CalendarActivity(*stored).setOriginalDuration(days(5), LockMode::LockStart);
    return stored;
  }

  // All three durations are compared with one number, which fits only an activity with no work
  // done: everything is still remaining.
  void expectPeriod(ptime start, ptime next, std::int32_t duration) const {
    EXPECT_EQ(task->currentStart(), start);
    EXPECT_EQ(task->currentNext(), next);
    EXPECT_EQ(task->getOriginalDuration(), days(duration));
    EXPECT_EQ(task->getRemainingDuration(), days(duration));
    EXPECT_EQ(task->getAtCompletionDuration(), days(duration));
  }

  // The clock is declared before the storepoint, so the time is already fixed when the storepoint
  // and task are built.
  testing::ScopedFixedClock clock;
  Storepoint storepoint;
  Activity* task = nullptr;
};

TEST_F(CalendarActivityTest, TheFixtureLastsFiveWorkingDays) { expectPeriod(march(4), march(9), 5); }

TEST_F(CalendarActivityTest, StartEditsByLockMode) {
  struct Case {
    const char* name;
    ptime start;
    LockMode mode;
    ptime expectedStart;
    ptime expectedNext;
    std::int32_t duration;
  };
  // From Wednesday 6 March to the kept next of 9 March there are 3 working days; keeping 5 days
  // instead runs over the weekend to the 13th. A start on the 11th lies after the 9th, so the
  // finish cannot be kept and the 5 days run to the 16th. A start on Saturday the 2nd stays there,
  // but the weekend adds nothing, so the duration is still 5.
  const Case cases[] = {
      {"finish kept", march(6), LockMode::LockFinish, march(6), march(9), 3},
      {"duration kept", march(6), LockMode::LockDuration, march(6), march(13), 5},
      {"finish kept, else duration: before the next", march(6), LockMode::LockFinishElseDuration, march(6),
       march(9), 3},
      {"finish kept, else duration: after the next", march(11), LockMode::LockFinishElseDuration, march(11),
       march(16), 5},
      {"finish kept, else duration: onto a weekend", march(2), LockMode::LockFinishElseDuration, march(2),
       march(9), 5},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The previous case has changed the task, so both dates and duration are put back. The dates
    // go first because the duration edit counts from the start.
    task->setCurrentDates(make_date_period(march(4), march(9)));
    CalendarActivity(*task).setOriginalDuration(days(5), LockMode::LockStart);
    EXPECT_TRUE(CalendarActivity(*task).setCurrentStart(test.start, test.mode));
    expectPeriod(test.expectedStart, test.expectedNext, test.duration);
  }
}

TEST_F(CalendarActivityTest, NextEditsByLockMode) {
  struct Case {
    const char* name;
    ptime next;
    LockMode mode;
    ptime expectedStart;
    ptime expectedNext;
    std::int32_t duration;
  };
  // A next of 7 March leaves the 4th, 5th and 6th, 3 days. A next of 1 March lies before the
  // start, so the duration is kept and counted backwards: 29, 28, 27, 26 and 23 February. Keeping
  // 5 days before the 13th starts on the 6th, with a weekend in between.
  const Case cases[] = {
      {"start kept", march(7), LockMode::LockStart, march(4), march(7), 3},
      {"start kept, else duration: after the start", march(7), LockMode::LockStartElseDuration, march(4), march(7),
       3},
      {"start kept, else duration: before the start", march(1), LockMode::LockStartElseDuration, february(23),
       march(1), 5},
      {"duration kept", march(13), LockMode::LockDuration, march(6), march(13), 5},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    task->setCurrentDates(make_date_period(march(4), march(9)));
    CalendarActivity(*task).setOriginalDuration(days(5), LockMode::LockStart);
    EXPECT_TRUE(CalendarActivity(*task).setCurrentNext(test.next, test.mode));
    expectPeriod(test.expectedStart, test.expectedNext, test.duration);
  }
}

TEST_F(CalendarActivityTest, OriginalDurationEditsByLockMode) {
  EXPECT_TRUE(CalendarActivity(*task).setOriginalDuration(days(8), LockMode::LockStart));
  // Eight working days are the 4th to the 8th and the 11th to the 13th, so the next is the 14th.
  expectPeriod(march(4), march(14), 8);

  task->setCurrentDates(make_date_period(march(4), march(9)));
  EXPECT_TRUE(CalendarActivity(*task).setOriginalDuration(days(8), LockMode::LockFinish));
  // Counting back from the 9th, five days fall in the week of the 4th, one on 1 March and two on
  // 29 and 28 February.
  expectPeriod(february(28), march(9), 8);

  task->setCurrentDates(make_date_period(march(4), march(9)));
  // The duration cannot be both edited and locked; this mode keeps the finish instead, so two days
  // before the 9th start on the 7th.
  EXPECT_TRUE(CalendarActivity(*task).setOriginalDuration(days(2), LockMode::LockDuration));
  expectPeriod(march(7), march(9), 2);
}

TEST_F(CalendarActivityTest, MilestonesAlwaysKeepTheirDuration) {
  Activity* milestone = add("M1", ActivityType::StartMilestone);
  CalendarActivity edit(*milestone);
  // A task refuses a start edit that locks the start. A milestone accepts it and moves both dates
  // together, because it has no length to keep or stretch. The next edit below works the same way
  // with the finish locked.
  EXPECT_TRUE(edit.setCurrentStart(march(6), LockMode::LockStart));
  EXPECT_EQ(milestone->currentStart(), march(6));
  EXPECT_EQ(milestone->currentNext(), march(6));
  EXPECT_TRUE(edit.setCurrentNext(march(13), LockMode::LockFinish));
  EXPECT_EQ(milestone->currentStart(), march(13));
  EXPECT_EQ(milestone->getOriginalDuration(), days(0));
}

// Every refusal: its message and level, and nothing changed.
TEST_F(CalendarActivityTest, RefusalsLogTheirTextAndChangeNothing) {
  struct Case {
    const char* name;
    // Takes a std::function because the cases with an unset date capture a local variable, which a
    // plain function pointer could not hold.
    std::function<bool(CalendarActivity&)> edit;
    LogLevel level;
    std::string message;
  };
  // A default ptime is not_a_date_time, which is how an unset date is passed in.
  const ptime unset;
  const std::vector<Case> cases{
      {"negative original", [](CalendarActivity& e) { return e.setOriginalDuration(days(-1), LockMode::LockStart); },
       LogLevel::warning, "Attempt to set original duration to negative value -1"},
      {"negative remaining", [](CalendarActivity& e) { return e.setRemainingDuration(days(-2)); },
       LogLevel::error, "Attempt to set a negative remaining duration."},
      {"at-completion percent", [](CalendarActivity& e) { return e.setAtCompletionPercentComplete(percent_t{1.5}); },
       LogLevel::warning, "Out of range At Completion Percent Complete: 150%"},
      {"original percent", [](CalendarActivity& e) { return e.setOriginalDurationPercentComplete(percent_t{-0.1}); },
       LogLevel::warning, "Out of range Original Duration Percent Complete: -10%"},
      {"unset start", [&](CalendarActivity& e) { return e.setCurrentStart(unset, LockMode::LockDuration); },
       LogLevel::warning, "Attempt to set current start to not_a_date_time. Aborting."},
      {"start locked", [](CalendarActivity& e) { return e.setCurrentStart(march(5), LockMode::LockStart); },
       LogLevel::warning, "Attempt to set current start while locking current start. Aborting."},
      {"start locked, else duration",
       [](CalendarActivity& e) { return e.setCurrentStart(march(5), LockMode::LockStartElseDuration); },
       LogLevel::warning, "Attempt to set current start while locking current start. Aborting."},
      {"start after a locked finish",
       [](CalendarActivity& e) { return e.setCurrentStart(march(11), LockMode::LockFinish); }, LogLevel::warning,
       "Attempt to set start while locking finish would result in negative duration. Aborting"},
      {"unset next", [&](CalendarActivity& e) { return e.setCurrentNext(unset, LockMode::LockDuration); },
       LogLevel::warning, "Attempt to set current finish to not_a_date_time. Aborting."},
      {"finish locked", [](CalendarActivity& e) { return e.setCurrentNext(march(8), LockMode::LockFinish); },
       LogLevel::warning, "Attempt to set current finish while locking current finish. Aborting."},
      {"finish locked, else duration",
       [](CalendarActivity& e) { return e.setCurrentNext(march(8), LockMode::LockFinishElseDuration); },
       LogLevel::warning, "Attempt to set current finish while locking current finish. Aborting."},
      {"next before a locked start",
       [](CalendarActivity& e) { return e.setCurrentNext(march(1), LockMode::LockStart); }, LogLevel::warning,
       "Attempt to set finish while locking start would result in negative duration. Aborting"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // This snapshot is what "nothing changed" is measured against. Activity equality leaves out
    // early path dates and driving flags, so a change to those would not show here.
    const Activity before = *task;
    // A new capture for each case keeps the count below to the messages of this one edit.
    testing::LogCapture log;
    CalendarActivity edit(*task);
    EXPECT_FALSE(test.edit(edit));
    EXPECT_TRUE(*task == before);
    EXPECT_TRUE(log.contains(test.level, test.message));
    // Exactly one warning or error may appear, so a refusal must not be reported again by another
    // step of the same edit.
    EXPECT_TRUE(log.texts(LogLevel::warning).size() + log.texts(LogLevel::error).size() == 1);
  }
}

TEST_F(CalendarActivityTest, NextEditsAnnounceTheChangeFirst) {
  testing::LogCapture log;
  // This edit is refused because it locks the finish it sets, yet the info line still appears. The
  // announcement therefore comes before the lock check and does not prove that the date changed.
  CalendarActivity(*task).setCurrentNext(march(8), LockMode::LockFinish);
  EXPECT_TRUE(log.contains(LogLevel::info,
                           "Changing next for A100 from 2024-03-09T00:00:00 to 2024-03-08T00:00:00"));
}

TEST_F(CalendarActivityTest, AnUnsetStartRefusesANextWhileLockingTheStart) {
  task->setCurrentDates(make_date_period(ptime(), ptime()));
  // Without a start there is nothing to measure the new duration from, so the edit is refused.
  EXPECT_FALSE(CalendarActivity(*task).setCurrentNext(march(8), LockMode::LockStart));
}

TEST_F(CalendarActivityTest, UnscheduledDatesPassThroughUnchanged) {
  testing::LogCapture log;
  // A new calendar has no origin yet. Editing an activity without dates must store the duration
  // and leave the origin unset, with no error logged.
  Calendar calendar("Fresh");
  task->setCalendar(&calendar);
  task->setCurrentDates(make_date_period(ptime(), ptime()));
  EXPECT_TRUE(CalendarActivity(*task).setOriginalDuration(days(3), LockMode::LockDuration));
  EXPECT_TRUE(task->currentStart().is_not_a_date_time());
  EXPECT_TRUE(task->currentNext().is_not_a_date_time());
  EXPECT_EQ(task->getOriginalDuration(), days(3));
  EXPECT_TRUE(calendar.origin().is_not_a_date_time());
  EXPECT_TRUE(log.texts(LogLevel::error).empty());
  // The calendar is a local variable while the task lives on in the fixture, so the pointer is
  // cleared before the calendar is destroyed.
  task->setCalendar(nullptr);
}

TEST_F(CalendarActivityTest, PercentCompleteOfTheWorkingTimeOfThePeriod) {
  // The period holds 5 working days: 40 % is 2 done and 3 remaining, and 80 % below is 4 done and
  // 1 remaining.
  EXPECT_TRUE(CalendarActivity(*task).setAtCompletionPercentComplete(percent_t{0.4}));
  EXPECT_EQ(task->getRemainingDuration(), days(3));
  EXPECT_TRUE(CalendarActivity(*task).setOriginalDurationPercentComplete(percent_t{0.8}));
  EXPECT_EQ(task->getRemainingDuration(), days(1));
  // 100 x 0.29 is 28.999999999999996 in doubles: still 29 done.
  CalendarActivity(*task).setOriginalDuration(days(100), LockMode::LockStart);
  EXPECT_TRUE(CalendarActivity(*task).setOriginalDurationPercentComplete(percent_t{0.29}));
  // Cutting the product straight to a whole number would count 28 days as done and leave 72 here.
  EXPECT_EQ(task->getRemainingDuration(), days(71));
}

TEST_F(CalendarActivityTest, APercentEditWhoseRemainingDurationIsRefusedReportsTheRefusal) {
  testing::LogCapture log;
  // The period holds five working days but the stored at-completion
  // duration only two: all done would leave -3 days.
  task->setAtCompletionDuration(days(2));
  const BaseSpan before = task->getRemainingDuration();
  // The percent itself is within range. The refusal comes from the step that sets the remaining
  // duration, and it has to reach the caller as false with the old value still in place.
  EXPECT_FALSE(CalendarActivity(*task).setAtCompletionPercentComplete(percent_t{1.0}));
  EXPECT_EQ(task->getRemainingDuration(), before);
  EXPECT_TRUE(log.contains(LogLevel::error, "Attempt to set a negative remaining duration."));
}

TEST_F(CalendarActivityTest, PercentEditsOfAFinishedActivityKeepNothingRemaining) {
  task->setActualDates(make_date_period(march(4), march(9)));
  ASSERT_TRUE(task->isFinished());
  // For an unfinished activity a percent above 1 is refused. A finished one accepts the edit and
  // ignores the number, so even 50 % below leaves nothing remaining.
  EXPECT_TRUE(CalendarActivity(*task).setAtCompletionPercentComplete(percent_t{7.0}));
  EXPECT_TRUE(CalendarActivity(*task).setOriginalDurationPercentComplete(percent_t{0.5}));
  EXPECT_EQ(task->getRemainingDuration(), days(0));
}

TEST_F(CalendarActivityTest, RemainingDurationFinishesHammocksAndTruncatesTheCostToDate) {
  Activity* hammock = add("H1", ActivityType::Hammock);
  // With nothing remaining the hammock becomes finished, and its actual next is taken from its
  // current next, 9 March.
  EXPECT_TRUE(CalendarActivity(*hammock).setRemainingDuration(days(0)));
  EXPECT_TRUE(hammock->isFinished());
  EXPECT_EQ(hammock->actualNext(), march(9));

  // Half of 2.999 is 1.4995: truncated to thousandths, not rounded.
  task->setCurrentDates(make_date_period(march(4), march(8)));
  CalendarActivity(*task).setOriginalDuration(days(4), LockMode::LockStart);
  task->setBudgetedCost(currency_t{2999});
  EXPECT_TRUE(CalendarActivity(*task).setRemainingDuration(days(2)));
  EXPECT_EQ(task->storedCostToDate(), currency_t{1499});
  EXPECT_FALSE(task->isCostToDateEntered());

  // An entered amount is not recalculated when the remaining duration changes, so the 5 stays.
  task->setCostToDate(currency_t{5}, true);
  EXPECT_TRUE(CalendarActivity(*task).setRemainingDuration(days(1)));
  EXPECT_EQ(task->storedCostToDate(), currency_t{5});
}

TEST_F(CalendarActivityTest, NextEditsOfActivitiesInProgressKeepAtLeastOneUnitRemaining) {
  task->setActualStart(march(4));
  task->setActualDuration(days(4));
  ASSERT_TRUE(task->isInProgress());
  // Up to the 6th there are 2 working days but 4 are already done, which would leave -2; an
  // activity in progress is held at 1 instead.
  EXPECT_TRUE(CalendarActivity(*task).setCurrentNext(march(6), LockMode::LockStart));
  EXPECT_EQ(task->currentNext(), march(6));
  EXPECT_EQ(task->getRemainingDuration(), days(1));
  EXPECT_TRUE(CalendarActivity(*task).setCurrentNext(march(13), LockMode::LockStartElseDuration));
  // From the 4th to the 13th there are 7 working days, and 7 less the 4 done leaves 3.
  EXPECT_EQ(task->getRemainingDuration(), days(3));
  EXPECT_EQ(task->currentStart(), march(4));
}

TEST_F(CalendarActivityTest, FinishedActivitiesFollowTheirNextEdits) {
  task->setActualDates(make_date_period(march(4), march(9)));
  EXPECT_TRUE(CalendarActivity(*task).setCurrentNext(march(12), LockMode::LockStart));
  // For a finished activity the actual next moves along with the current one, while the locked
  // start stays on the 4th.
  EXPECT_EQ(task->actualNext(), march(12));
  EXPECT_EQ(task->currentStart(), march(4));
}

} // namespace
} // namespace tvx
