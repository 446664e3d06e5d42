/*
 * Checks that the bulk write-backs leave an activity exactly as the single setters would. Each
 * test builds two equal storepoints, drives one through the setters and the other through one
 * call, then compares the stored values. It also compares how far each storepoint's change counter
 * moved, so a bulk call has to report the same number of changes. The setter side serves as the
 * expected result, so no values are written out by hand.
 */
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::day;
using testing::days;
using testing::hours;

const DatePeriod unset = unset_date_period();

// The setters the write-back stands for, called one by one.
void store_by_setters(Activity& activity, const ActivityScheduleResults& results) {
  activity.setTopologicalIndex(results.topologicalIndex);
  activity.setEarlyDates(results.early);
  activity.setEarlyPathDates(results.earlyPath);
  activity.setLateDates(results.late);
  activity.setLatePathDates(results.latePath);
  activity.setFreeFloat(results.freeFloat);
  activity.setTotalFloat(results.totalFloat);
  activity.setPathFloat(results.pathFloat);
  // The results hold no field for this flag: storing a path float also marks it as valid.
  activity.setPathFloatInvalid(false);
  activity.setCurrentDates(results.current);
  activity.setAtCompletionDuration(results.atCompletionDuration);
  activity.setActualDuration(results.actualDuration);
}

// One set of results with the activity it is stored into. The name becomes part of the test name,
// so it has to be unique and made of letters and digits only.
struct ResultsCase {
  std::string name;
  BaseUnit unit;
  ActivityType type;
  bool started;
  ActivityScheduleResults results;
};

std::vector<ResultsCase> results_cases() {
  // This is the period make_activity gives every activity, so a case using it stores dates already
  // held, while the next one stores new dates.
  const DatePeriod week = make_date_period(day(0), day(5));
  const DatePeriod later = make_date_period(day(7), day(9));
  const DatePeriod infinite{DateTime(boost::posix_time::neg_infin), DateTime(boost::posix_time::pos_infin)};
  // The entries are positional: four periods, three spans, the topological index, one more period
  // and two spans. The second case repeats the values from make_activity, which shows what the
  // change counter does when nothing differs. The case with days in an hours storepoint needs the
  // spans converted on the way in.
  return {
      {"NewDatesOfATask", BaseUnit::Days, ActivityType::Task, false,
       {later, later, week, later, days(1), days(-2), days(3), 7, later, days(2), days(0)}},
      {"TheValuesItHolds", BaseUnit::Days, ActivityType::Task, false,
       {week, week, week, week, days(1), days(1), days(1), 3, week, days(1), days(0)}},
      {"AStartedTask", BaseUnit::Days, ActivityType::Task, true,
       {later, week, later, week, days(0), days(4), days(0), 2, later, days(3), days(2)}},
      {"AStartMilestoneTakesItsStart", BaseUnit::Days, ActivityType::StartMilestone, false,
       {later, week, later, week, days(0), days(0), days(0), 1, later, days(0), days(0)}},
      {"AFinishMilestoneTakesItsStart", BaseUnit::Days, ActivityType::FinishMilestone, true,
       {week, later, week, later, days(0), days(0), days(0), 1, week, days(0), days(0)}},
      {"MissingAndInfiniteDates", BaseUnit::Days, ActivityType::Task, false,
       {unset, infinite, infinite, unset, days(0), days(0), days(0), 0, unset, days(0), days(0)}},
      {"DaysInAStorepointKeptInHours", BaseUnit::Hours, ActivityType::Task, true,
       {later, later, later, later, days(1), days(2), hours(3), 5, later, days(2), days(1)}},
      {"HoursKeptInHours", BaseUnit::Hours, ActivityType::Task, false,
       {later, later, later, later, hours(8), hours(16), hours(3), 5, later, hours(16), hours(0)}},
  };
}

class ScheduleResultsStore : public ::testing::TestWithParam<ResultsCase> {};

// Brings an activity into the same known state for both sides. The reference returned points into
// the storepoint and must not outlive it.
Activity& make_activity(Storepoint& storepoint, const ResultsCase& c) {
  Activity& activity = *storepoint.createActivity(Activity("A", &storepoint));
  // The type is set before the dates, because it decides whether a period keeps its length or
  // shrinks to its start.
  activity.setType(c.type);
  activity.setCurrentDates(make_date_period(day(0), day(5)));
  activity.setEarlyDates(make_date_period(day(0), day(5)));
  if (c.started) {
    activity.setActualStart(day(1));
  }
  // Every result field gets a first value here, so the write under test replaces values instead of
  // filling empty fields.
  store_by_setters(activity, ActivityScheduleResults{
                                 make_date_period(day(0), day(5)), make_date_period(day(0), day(5)),
                                 make_date_period(day(0), day(5)), make_date_period(day(0), day(5)), days(1),
                                 days(1), days(1), 3, make_date_period(day(0), day(5)), days(1), days(0)});
  return activity;
}

TEST_P(ScheduleResultsStore, LeavesWhatTheSettersLeave) {
  const ResultsCase& c = GetParam();
  Storepoint by_setters("Setters", c.unit, nullptr);
  Storepoint at_once("At once", c.unit, nullptr);
  Activity& expected = make_activity(by_setters, c);
  Activity& actual = make_activity(at_once, c);
  // Read after the set-up, so that only the write under test is counted.
  const std::uint32_t setters_before = by_setters.changeCount();
  const std::uint32_t once_before = at_once.changeCount();

  store_by_setters(expected, c.results);
  actual.storeScheduleResults(c.results);

  EXPECT_EQ(actual.getTopologicalIndex(), expected.getTopologicalIndex());
  EXPECT_EQ(actual.earlyPeriod(), expected.earlyPeriod());
  EXPECT_EQ(actual.earlyPathPeriod(), expected.earlyPathPeriod());
  EXPECT_EQ(actual.latePeriod(), expected.latePeriod());
  EXPECT_EQ(actual.latePathPeriod(), expected.latePathPeriod());
  EXPECT_EQ(actual.currentPeriod(), expected.currentPeriod());
  EXPECT_EQ(actual.getFreeFloat(), expected.getFreeFloat());
  EXPECT_EQ(actual.getTotalFloat(), expected.getTotalFloat());
  EXPECT_EQ(actual.getPathFloat(), expected.getPathFloat());
  EXPECT_EQ(actual.isPathFloatInvalid(), expected.isPathFloatInvalid());
  EXPECT_EQ(actual.storedAtCompletionDuration(), expected.storedAtCompletionDuration());
  EXPECT_EQ(actual.storedActualDuration(), expected.storedActualDuration());
  // The results carry neither actual dates nor a remaining duration. Both are compared because the
  // setters might change them on the side.
  EXPECT_EQ(actual.actualPeriod(), expected.actualPeriod());
  EXPECT_EQ(actual.storedRemainingDuration(), expected.storedRemainingDuration());
  EXPECT_EQ(at_once.changeCount() - once_before, by_setters.changeCount() - setters_before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScheduleResultsStore, ::testing::ValuesIn(results_cases()),
                         [](const auto& info) { return info.param.name; });

// Describes the same marking of driving links twice: as a list of setter calls and as an array of
// flags.
struct DrivingCase {
  std::string name;
  // The flags the links hold before, one a link.
  std::vector<bool> before;
  // The links the setter calls flag, in order (a link may come twice).
  std::vector<std::size_t> sets;
  // The flags handed to the write-back (possibly shorter than the links).
  std::vector<std::uint8_t> flags;
};

TEST(ScheduleResultsDriving, LeavesWhatClearAndTheSetCallsLeave) {
  // Links without a flag count as not driving: "FlagsCleared" passes no flags for three links, and
  // "FlagsSet" passes two. In the last case two calls mark link 0, so the flags show one link
  // while the number of calls is 2.
  const std::vector<DrivingCase> cases = {
      {"NoLinks", {}, {}, {}},
      {"FlagsKept", {true, false, true}, {0, 2}, {1, 0, 1}},
      {"FlagsCleared", {true, true, true}, {}, {}},
      {"FlagsSet", {false, false, false}, {1}, {0, 1}},
      {"ALinkFlaggedTwice", {false, true}, {0, 0}, {1, 0}},
  };
  for (const DrivingCase& c : cases) {
    Storepoint by_calls("Calls", BaseUnit::Days, nullptr);
    Storepoint at_once("At once", BaseUnit::Days, nullptr);
    // Both references stay in use while the loop below creates more activities, so they rely on
    // createActivity leaving existing activities where they are.
    Activity& expected = *by_calls.createActivity(Activity("P", &by_calls));
    Activity& actual = *at_once.createActivity(Activity("P", &at_once));
    for (std::size_t i = 0; i < c.before.size(); ++i) {
      const std::string id = "S" + std::to_string(i);
      // Each storepoint gets successors of its own under the same IDs, so the links have the same
      // positions on both sides.
      Activity* one = by_calls.createActivity(Activity(id, &by_calls));
      Activity* other = at_once.createActivity(Activity(id, &at_once));
      // A refused link would shift the positions used below, so the test stops at once.
      ASSERT_EQ(expected.addSuccessor(Successor{one}, 0), AddSuccessorResult::Added);
      ASSERT_EQ(actual.addSuccessor(Successor{other}, 0), AddSuccessorResult::Added);
      expected.setSuccessorDriving(i, c.before[i]);
      actual.setSuccessorDriving(i, c.before[i]);
    }
    // Counted from here, so that creating the links and their first flags stays out of the
    // comparison.
    const std::uint32_t calls_before = by_calls.changeCount();
    const std::uint32_t once_before = at_once.changeCount();

    expected.clearSuccessorDriving();
    for (const std::size_t i : c.sets) {
      expected.setSuccessorDriving(i, true);
    }
    // The second argument is the number of setter calls and not of flagged links. With link 0 set
    // twice it is 2, which the change counts compared below depend on.
    actual.storeSuccessorDriving(c.flags, static_cast<std::uint32_t>(c.sets.size()));

    // Runs over the links and not over the flags, so links beyond a short flag array are compared
    // too.
    for (std::size_t i = 0; i < c.before.size(); ++i) {
      EXPECT_EQ(actual.successorLinks()[i].driving, expected.successorLinks()[i].driving) << c.name << " " << i;
    }
    EXPECT_EQ(at_once.changeCount() - once_before, by_calls.changeCount() - calls_before) << c.name;
  }
}

} // namespace
} // namespace tvx
