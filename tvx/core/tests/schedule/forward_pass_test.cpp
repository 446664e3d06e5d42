#include "tvx/core/schedule/forward_pass.hpp"

#include "schedule/schedule_network.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tvx::schedule_testing {
namespace {

// Every network starts on Monday 2024-01-01 on the five-day calendar.

TEST(ForwardPass, DataDateStartsTheWork) {
  Network net;
  Activity& a = net.add("A", 2);
  net.schedule(jan(3));
  EXPECT_EQ(a.earlyStart(), jan(3));
  EXPECT_EQ(a.earlyNext(), jan(5));
  // Status on master without the data date: the storepoint's start.
  net.options().statusOn = StatusOn::Master;
  net.schedule(jan(3));
  EXPECT_EQ(a.earlyStart(), jan(1));
  net.options().useDataDate = true;
  net.schedule(jan(3));
  EXPECT_EQ(a.earlyStart(), jan(3));
}

TEST(ForwardPass, EachCalendarHasItsOwnFirstWorkingStarts) {
  // The storepoint starts on Sunday 7 January; the data date is Saturday
  // 13 January. Activities on different calendars, mixed.
  Network net;
  net.storepoint().setStartDate(jan(7));
  net.options().statusOn = StatusOn::Master;
  struct Case {
    Calendar* calendar;
    int fromStart;
    int fromDataDate;
  };
  const std::vector<Case> cases = {{net.fiveDay, 8, 15},  {net.sixDay, 8, 13},  {net.sevenDay, 7, 13},
                                   {net.fiveDay, 8, 15},  {net.sevenDay, 7, 13}, {net.sixDay, 8, 13}};
  std::vector<Activity*> activities;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    activities.push_back(&net.add("A" + std::to_string(i), 1, ActivityType::Task, cases[i].calendar));
  }
  net.schedule(jan(13));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(activities[i]->earlyStart(), jan(cases[i].fromStart)) << i;
  }
  net.options().useDataDate = true;
  net.schedule(jan(13));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(activities[i]->earlyStart(), jan(cases[i].fromDataDate)) << i;
  }
}

TEST(ForwardPass, DriversAreTheRelationshipsThatSetTheDates) {
  Network net;
  Activity& a = net.add("A", 2);
  Activity& b = net.add("B", 2);
  Activity& c = net.add("C", 1);
  Activity& d = net.add("D", 3);
  net.link(a, d);
  net.link(b, d);
  net.link(c, d);
  net.schedule();
  EXPECT_EQ(d.earlyStart(), jan(3));
  EXPECT_TRUE(driving(a, d));
  EXPECT_TRUE(driving(b, d));
  EXPECT_FALSE(driving(c, d));
  const auto predecessors = net.storepoint().predecessorLinks(d);
  ASSERT_EQ(predecessors.size(), 3u);
  EXPECT_TRUE(predecessors[0].driving);
  EXPECT_FALSE(predecessors[2].driving);
}

struct FinishCase {
  const char* name;
  RelationshipType type;
  std::int32_t predecessorDuration;
  std::int32_t successorDuration;
  ptime start;
  ptime end;
  bool driving;
};

class RelationshipFinishes : public ::testing::TestWithParam<FinishCase> {};

TEST_P(RelationshipFinishes, CandidateDates) {
  const FinishCase& c = GetParam();
  Network net;
  Activity& a = net.add("A", c.predecessorDuration);
  Activity& b = net.add("B", c.successorDuration);
  net.link(a, b, c.type, days(0));
  net.schedule();
  EXPECT_EQ(b.earlyStart(), c.start);
  EXPECT_EQ(b.earlyNext(), c.end);
  EXPECT_EQ(driving(a, b), c.driving);
}

INSTANTIATE_TEST_SUITE_P(
    ZeroLags, RelationshipFinishes,
    ::testing::Values(
        // A ends on Friday (Saturday 00:00): B starts on Monday.
        FinishCase{"FinishToStartOverTheWeekend", FS, 5, 2, jan(8), jan(10), true},
        // The end of A's last working day.
        FinishCase{"FinishToFinish", FF, 5, 2, jan(4), jan(6), true},
        // The finish lag gives Saturday 00:00, earlier than A's start on
        // Monday: corrected to the end of that Monday.
        FinishCase{"StartToFinishCorrected", SF, 5, 1, jan(1), jan(2), true},
        // The same candidate loses to the project start's default finish.
        FinishCase{"StartToFinishNotDriving", SF, 5, 2, jan(1), jan(3), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForwardPass, AZeroFinishLagNeverFinishesBeforeThePredecessor) {
  // Both on seven days, the lag on the five-day default: counted back on
  // that calendar, A's finish at the end of Sunday would become the end of
  // Friday. B still finishes with A.
  Network net;
  net.options().lagCalendar = LagCalendar::Default;
  Activity& a = net.add("A", 7, ActivityType::Task, net.sevenDay);
  Activity& b = net.add("B", 1, ActivityType::Task, net.sevenDay);
  net.link(a, b, FF);
  net.schedule();
  EXPECT_EQ(a.earlyNext(), jan(8));
  EXPECT_EQ(b.earlyStart(), jan(7));
  EXPECT_EQ(b.earlyNext(), jan(8));
  EXPECT_TRUE(driving(a, b));
  EXPECT_EQ(a.getTotalFloat(), days(0));
  EXPECT_EQ(b.getTotalFloat(), days(0));
}

TEST(ForwardPass, MilestonesActOnOneInstant) {
  Network net;
  Activity& a = net.add("A", 3);
  Activity& start = net.add("S", 0, ActivityType::StartMilestone);
  Activity& finish = net.add("F", 0, ActivityType::FinishMilestone);
  net.link(a, start, SS, days(1));
  net.link(a, finish, FS);
  net.schedule();
  EXPECT_EQ(start.earlyStart(), jan(2));
  EXPECT_EQ(start.earlyNext(), jan(2));
  // The finish milestone sits at the end of A's last day (Wednesday).
  EXPECT_EQ(finish.earlyStart(), jan(4));
  EXPECT_EQ(finish.earlyNext(), jan(4));
  EXPECT_TRUE(driving(a, start));
  EXPECT_TRUE(driving(a, finish));
}

TEST(ForwardPass, OutOfSequenceProgress) {
  // B has started before its predecessor A; data date Tuesday.
  for (const OutOfSequenceLogic logic : {OutOfSequenceLogic::RetainedLogic, OutOfSequenceLogic::ProgressOverride}) {
    SCOPED_TRACE(static_cast<int>(logic));
    Network net;
    net.options().outOfSequenceLogic = logic;
    Activity& a = net.add("A", 3);
    Activity& b = net.add("B", 2);
    net.link(a, b);
    net.started(b, jan(1), 2);
    net.schedule(jan(2));
    EXPECT_EQ(a.earlyStart(), jan(2));
    EXPECT_EQ(a.earlyNext(), jan(5));
    if (logic == OutOfSequenceLogic::RetainedLogic) {
      // The remaining work waits for A.
      EXPECT_EQ(b.earlyStart(), jan(5));
      EXPECT_EQ(b.earlyNext(), jan(9));
      EXPECT_TRUE(driving(a, b));
    } else {
      // The relationship is measured from the schedule date.
      EXPECT_EQ(b.earlyStart(), jan(2));
      EXPECT_EQ(b.earlyNext(), jan(4));
    }
    EXPECT_EQ(b.currentStart(), jan(1));
  }
}

TEST(ForwardPass, ProgressUsesUpAStartLag) {
  // A started Monday; on Thursday three of B's five lag days are gone.
  Network net;
  Activity& a = net.add("A", 5);
  Activity& b = net.add("B", 1);
  net.link(a, b, SS, days(5));
  net.started(a, jan(1), 2);
  net.schedule(jan(4));
  EXPECT_EQ(b.earlyStart(), jan(8));
  // Without progress the lag counts from A's early start, the data date.
  Network fresh;
  Activity& c = fresh.add("C", 5);
  Activity& d = fresh.add("D", 1);
  fresh.link(c, d, SS, days(5));
  fresh.schedule(jan(4));
  EXPECT_EQ(d.earlyStart(), jan(11));
}

TEST(ForwardPass, CompleteActivitiesSitAtTheScheduleDateOnTheSevenDayCalendar) {
  Network net;
  Activity& a = net.add("A", 2);
  net.finished(a, jan(1), jan(3));
  net.schedule(jan(6));
  EXPECT_EQ(a.earlyStart(), jan(6));
  EXPECT_EQ(a.earlyNext(), jan(6));
  EXPECT_EQ(a.currentStart(), jan(1));
  EXPECT_EQ(a.currentNext(), jan(3));
}

TEST(ForwardPass, WorkInProgressFinishesAfterTheWorkDone) {
  // Status on master with actuals but without the data date: five days
  // started Monday, two left on Thursday. The two days follow the three
  // done.
  Network net;
  net.options().statusOn = StatusOn::Master;
  net.options().useActuals = true;
  net.options().useDataDate = false;
  Activity& a = net.add("A", 5);
  net.started(a, jan(1), 2);
  net.schedule(jan(4));
  EXPECT_EQ(a.earlyNext(), jan(6));
  EXPECT_EQ(a.currentStart(), jan(1));
  EXPECT_EQ(a.currentNext(), jan(6));
  EXPECT_EQ(a.getAtCompletionDuration(), days(5));
  EXPECT_EQ(a.getActualDuration(), days(3));
}

// A task with no work left (not started and of no duration, or started with
// nothing remaining) on Monday after the weekend: the end of the working
// time before its start would be Friday's end, a finish before the start.
TEST(ForwardPass, ATaskWithNoWorkLeftFinishesWhereItStarts) {
  struct Case {
    const char* name;
    BaseUnit unit;
    bool started;
  };
  for (const Case& c : {Case{"days", BaseUnit::Days, false}, Case{"days, started", BaseUnit::Days, true},
                        Case{"hours", BaseUnit::Hours, false}, Case{"hours, started", BaseUnit::Hours, true}}) {
    SCOPED_TRACE(c.name);
    Network net(c.unit);
    Activity& a = net.add("A", 0);
    Activity& b = net.add("B", 2);
    net.link(a, b);
    if (c.started) {
      net.started(a, jan(8), 0);
    }
    net.schedule(jan(8));
    EXPECT_EQ(a.earlyStart(), jan(8));
    EXPECT_EQ(a.earlyNext(), jan(8));
    EXPECT_EQ(a.earlyPathNext(), jan(8));
    EXPECT_EQ(a.currentStart(), jan(8));
    EXPECT_EQ(a.currentNext(), jan(8));
    EXPECT_EQ(a.getAtCompletionDuration(), (BaseSpan{0, c.unit}));
    EXPECT_EQ(b.earlyStart(), jan(8));
    EXPECT_TRUE(driving(a, b));
    EXPECT_EQ(a.getTotalFloat(), (BaseSpan{0, c.unit}));
  }
}

struct ConstraintCase {
  const char* name;
  Constraint constraint;
  ProgressContinuity continuity;
  ptime start;
  ptime end;
};

class EarlyConstraints : public ::testing::TestWithParam<ConstraintCase> {};

// A two-day task after a two-day predecessor (which alone would start it on
// Wednesday 01-03).
TEST_P(EarlyConstraints, BoundOrFixTheEarlyDates) {
  const ConstraintCase& c = GetParam();
  Network net;
  net.options().progressContinuity = c.continuity;
  Activity& p = net.add("P", 2);
  Activity& a = net.add("A", 2);
  net.link(p, a);
  a.setConstraint(c.constraint);
  net.schedule();
  EXPECT_EQ(a.earlyStart(), c.start);
  EXPECT_EQ(a.earlyNext(), c.end);
}

const auto contiguous = ProgressContinuity::Contiguous;
const auto interruptible = ProgressContinuity::Interruptible;
const ptime end_of_jan10 = jan(11) - boost::posix_time::microseconds(1);

INSTANTIATE_TEST_SUITE_P(
    Kinds, EarlyConstraints,
    ::testing::Values(
        ConstraintCase{"StartNoEarlier", constraints::StartNoEarlier{jan(10)}, contiguous, jan(10), jan(12)},
        ConstraintCase{"StartNoEarlierInThePast", constraints::StartNoEarlier{jan(2)}, contiguous, jan(3), jan(5)},
        ConstraintCase{"FinishNoEarlier", constraints::FinishNoEarlier{end_of_jan10}, contiguous, jan(9), jan(11)},
        ConstraintCase{"FinishNoEarlierStretches", constraints::FinishNoEarlier{end_of_jan10}, interruptible, jan(3),
                       jan(11)},
        ConstraintCase{"MustStartOn", constraints::MustStartOn{jan(10)}, contiguous, jan(10), jan(12)},
        // A must-start-on date before the predecessor allows still holds.
        ConstraintCase{"MustStartOnEarly", constraints::MustStartOn{jan(2)}, contiguous, jan(2), jan(4)},
        ConstraintCase{"MustFinishOn", constraints::MustFinishOn{end_of_jan10}, contiguous, jan(9), jan(11)},
        ConstraintCase{"MustFinishOnInterruptible", constraints::MustFinishOn{end_of_jan10}, interruptible, jan(3),
                       jan(11)},
        // A weekend date moves to the next working day.
        ConstraintCase{"StartNoEarlierOnSaturday", constraints::StartNoEarlier{jan(6)}, contiguous, jan(8), jan(10)},
        ConstraintCase{"AsLateAsPossibleAlone", constraints::AsLateAsPossible{}, contiguous, jan(3), jan(5)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForwardPass, MandatoryDatesDoNotDriveFromRelationships) {
  Network net;
  Activity& p = net.add("P", 10);
  Activity& a = net.add("A", 2);
  net.link(p, a);
  a.setConstraint(constraints::MustStartOn{jan(10)});
  net.schedule();
  EXPECT_EQ(a.earlyStart(), jan(10));
  EXPECT_FALSE(driving(p, a));
  // Started: the constraint no longer counts; the remaining work waits for
  // P, which starts at the data date.
  net.started(a, jan(2), 2);
  net.schedule(jan(3));
  EXPECT_EQ(a.earlyStart(), jan(17));
  EXPECT_TRUE(driving(p, a));
}

TEST(ForwardPass, ConstraintsCountOnlyWhenApplied) {
  Network net;
  net.options().statusOn = StatusOn::Master;
  net.options().useConstraints = false;
  Activity& a = net.add("A", 2);
  Activity& b = net.add("B", 2);
  a.setConstraint(constraints::StartNoEarlier{jan(10)});
  b.setConstraint(constraints::MustStartOn{jan(10)});
  net.schedule();
  EXPECT_EQ(a.earlyStart(), jan(1));
  EXPECT_EQ(b.earlyStart(), jan(1));
  net.options().useConstraints = true;
  net.schedule();
  EXPECT_EQ(a.earlyStart(), jan(10));
  EXPECT_EQ(b.earlyStart(), jan(10));
}

TEST(DriverList, ADateBeyondTheRangeDrives) {
  DriverList list;
  list.add(jan(3), 0);
  list.add(ptime(boost::posix_time::pos_infin), 1);
  EXPECT_TRUE(list.latest().is_pos_infinity());
  EXPECT_EQ(std::vector<std::uint32_t>(list.relationships().begin(), list.relationships().end()),
            (std::vector<std::uint32_t>{1}));
}

TEST(DriverList, KeepsOnlyTheLatestDate) {
  DriverList list;
  EXPECT_TRUE(list.latest().is_neg_infinity());
  list.add(jan(3), 0);
  list.add(jan(2), 1);
  list.add(jan(3), 2);
  // Missing dates and negative infinity are no candidates.
  list.add(ptime(), 3);
  list.add(ptime(boost::posix_time::neg_infin), 4);
  EXPECT_EQ(list.latest(), jan(3));
  EXPECT_EQ(std::vector<std::uint32_t>(list.relationships().begin(), list.relationships().end()),
            (std::vector<std::uint32_t>{0, 2}));
  for (std::uint32_t i = 0; i < 40; ++i) {
    list.add(jan(4), 10 + i);
  }
  ASSERT_EQ(list.relationships().size(), 40u);
  EXPECT_EQ(list.relationships()[39], 49u);
  const DriverList copy = list;
  list.add(jan(5), 99);
  EXPECT_EQ(copy.relationships().size(), 40u);
  EXPECT_EQ(list.relationships().size(), 1u);
}

// Copies and moves carry every candidate, whether held inline or not, and
// an assignment replaces all the target held before.
TEST(DriverList, CopiesAndMovesKeepEveryCandidate) {
  const auto filled = [](std::uint32_t count, std::uint32_t first) {
    DriverList list;
    for (std::uint32_t i = 0; i < count; ++i) {
      list.add(jan(3), first + i);
    }
    return list;
  };
  const auto candidates = [](const DriverList& list) {
    return std::vector<std::uint32_t>(list.relationships().begin(), list.relationships().end());
  };
  const auto numbered = [](std::uint32_t count, std::uint32_t first) {
    std::vector<std::uint32_t> values(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      values[i] = first + i;
    }
    return values;
  };
  struct Case {
    std::uint32_t source;
    std::uint32_t target;
  };
  // Empty, one, a full inline array, one beyond it, and well beyond.
  const Case cases[] = {{0, 5}, {1, 0}, {1, 40}, {32, 3}, {33, 1}, {40, 32}, {2, 33}, {32, 33}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.source << " candidates over " << c.target);
    const std::vector<std::uint32_t> expected = numbered(c.source, 100);
    const DriverList source = filled(c.source, 100);

    const DriverList copied(source);
    EXPECT_EQ(candidates(copied), expected);
    DriverList assigned = filled(c.target, 500);
    assigned = source;
    EXPECT_EQ(candidates(assigned), expected);
    EXPECT_EQ(assigned.latest(), source.latest());
    EXPECT_EQ(candidates(source), expected);

    DriverList moving = filled(c.source, 100);
    const DriverList moved(std::move(moving));
    EXPECT_EQ(candidates(moved), expected);
    DriverList moving_again = filled(c.source, 100);
    DriverList move_assigned = filled(c.target, 500);
    move_assigned = std::move(moving_again);
    EXPECT_EQ(candidates(move_assigned), expected);
    EXPECT_EQ(move_assigned.empty(), c.source == 0);

    // A copy goes on by itself: a later date empties it alone.
    DriverList grown = source;
    grown.add(jan(4), 7);
    EXPECT_EQ(candidates(grown), (std::vector<std::uint32_t>{7}));
    EXPECT_EQ(candidates(source), expected);

    DriverList self = filled(c.source, 100);
    const DriverList& same = self;
    self = same;
    EXPECT_EQ(candidates(self), expected);
  }
}

} // namespace
} // namespace tvx::schedule_testing
