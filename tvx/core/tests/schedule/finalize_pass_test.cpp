#include "tvx/core/schedule/finalize_pass.hpp"

#include "tvx/core/schedule/backward_pass.hpp"
#include "tvx/core/schedule/forward_pass.hpp"
#include "tvx/core/schedule/schedule_run.hpp"

#include "schedule/schedule_network.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tvx::schedule_testing {
namespace {

// Every network starts on Monday 2024-01-01 on the five-day calendar.

class Hammocks : public ::testing::Test {
protected:
  // A (3 days), then B (2 days); the hammock H spans from A's start to B's
  // finish.
  Hammocks() : a(net.add("A", 3)), b(net.add("B", 2)), h(net.add("H", 1, ActivityType::Hammock)) {
    net.link(a, b);
    net.link(a, h, SS);
    net.link(b, h, FF);
  }

  Network net;
  Activity& a;
  Activity& b;
  Activity& h;
};

TEST_F(Hammocks, SpanTheirPredecessors) {
  net.schedule();
  EXPECT_EQ(h.earlyStart(), jan(1));
  EXPECT_EQ(h.earlyNext(), jan(6));
  EXPECT_EQ(h.currentStart(), jan(1));
  EXPECT_EQ(h.currentNext(), jan(6));
  EXPECT_EQ(h.lateStart(), jan(1));
  EXPECT_EQ(h.lateNext(), jan(6));
  EXPECT_EQ(h.getTopologicalIndex(), 0);
  EXPECT_EQ(h.getTotalFloat(), days(0));
  EXPECT_EQ(h.getFreeFloat(), days(0));
  EXPECT_EQ(h.getPathFloat(), days(0));
  EXPECT_EQ(h.getOriginalDuration(), days(5));
  EXPECT_EQ(h.getRemainingDuration(), days(5));
  EXPECT_EQ(h.getAtCompletionDuration(), days(5));
  EXPECT_TRUE(driving(a, h));
  EXPECT_TRUE(driving(b, h));
  EXPECT_FALSE(h.isStarted());
}

TEST_F(Hammocks, TwoRunsAgree) {
  net.schedule();
  const std::vector<Activity> first = {a, b, h};
  net.schedule();
  EXPECT_TRUE(a == first[0]);
  EXPECT_TRUE(b == first[1]);
  EXPECT_TRUE(h == first[2]);
  // Also after the hammock's span changes.
  b.setOriginalDurationValue(days(4));
  b.setRemainingDuration(days(4), 0);
  net.schedule();
  const Activity changed = h;
  EXPECT_EQ(h.getRemainingDuration(), days(7));
  EXPECT_EQ(h.lateStart(), jan(1));
  net.schedule();
  EXPECT_TRUE(h == changed);
}

TEST(HammockPeriods, AreNeverInverted) {
  // A ends on Wednesday: the start relationship gives Thursday, the finish
  // relationship with its lag of -1 the end of Tuesday.
  Network net;
  Activity& a = net.add("A", 3);
  Activity& h = net.add("H", 1, ActivityType::Hammock);
  net.link(a, h, FS);
  net.link(a, h, FF, days(-1));
  net.schedule();
  EXPECT_EQ(h.earlyPathStart(), jan(4));
  EXPECT_EQ(h.earlyPathNext(), jan(4));
  EXPECT_LE(h.earlyStart(), h.earlyNext());
}

TEST_F(Hammocks, TakeTheirActualsFromThePredecessors) {
  // A done Monday to Wednesday, B started Thursday with two days left.
  net.finished(a, jan(1), jan(4));
  net.started(b, jan(4), 2);
  net.schedule(jan(5));
  EXPECT_EQ(h.actualStart(), jan(1));
  EXPECT_TRUE(h.actualNext().is_not_a_date_time());
  EXPECT_TRUE(h.isInProgress());
  EXPECT_EQ(h.earlyStart(), jan(5));
  EXPECT_EQ(h.earlyNext(), jan(9));
  EXPECT_EQ(h.currentStart(), jan(1));
  EXPECT_EQ(h.currentNext(), jan(9));
  EXPECT_EQ(h.getAtCompletionDuration(), days(6));
  EXPECT_EQ(h.getActualDuration(), days(4));
  EXPECT_EQ(h.getRemainingDuration(), days(2));
  EXPECT_EQ(h.lateStart(), jan(5));
  EXPECT_EQ(h.lateNext(), jan(9));

  // Once every predecessor is complete, the hammock finishes with the last.
  b.setActualNextDate(jan(8));
  net.schedule(jan(9));
  EXPECT_EQ(h.actualStart(), jan(1));
  EXPECT_EQ(h.actualNext(), jan(8));
  EXPECT_TRUE(h.isComplete());
  EXPECT_EQ(h.currentNext(), jan(8));
  EXPECT_EQ(h.getRemainingDuration(), days(0));
}

TEST_F(Hammocks, CannotHaveSuccessors) {
  Activity& c = net.add("C", 1);
  EXPECT_EQ(net.storepoint().createRelationship(Relationship(&h, &c), false), 5);
  EXPECT_TRUE(h.successorLinks().empty());
}

// A hammock whose predecessor is a hammock (a link made before the type was
// set): the later hammock takes the earlier one's final dates and actuals.
class ChainedHammocks : public ::testing::Test {
protected:
  // Added successors first, so that the storepoint order is the reverse of
  // the schedule order. A (3 days) then B (2 days) then C (4 days); H1 spans
  // A's start to B's finish, H2 H1's start to C's finish.
  ChainedHammocks()
      : h2(net.add("H2", 1, ActivityType::Hammock)), h1(net.add("H1", 1)), c(net.add("C", 4)), b(net.add("B", 2)),
        a(net.add("A", 3)) {
    net.link(a, b);
    net.link(b, c);
    net.link(a, h1, SS);
    net.link(b, h1, FF);
    net.link(h1, h2, SS);
    net.link(c, h2, FF);
    h1.setType(ActivityType::Hammock);
  }

  Network net;
  Activity& h2;
  Activity& h1;
  Activity& c;
  Activity& b;
  Activity& a;
};

TEST_F(ChainedHammocks, TakeTheEarlierHammocksDates) {
  ASSERT_EQ(h1.successorLinks().size(), 1u);
  net.schedule();
  EXPECT_EQ(h1.earlyStart(), jan(1));
  EXPECT_EQ(h1.earlyNext(), jan(6));
  EXPECT_EQ(h2.earlyStart(), jan(1));
  EXPECT_EQ(h2.earlyNext(), jan(12));
  EXPECT_EQ(h1.getOriginalDuration(), days(5));
  EXPECT_EQ(h2.getOriginalDuration(), days(9));
  EXPECT_EQ(h2.lateStart(), jan(1));
  EXPECT_EQ(h2.lateNext(), jan(12));
  EXPECT_TRUE(driving(a, h1));
  EXPECT_TRUE(driving(b, h1));
  EXPECT_TRUE(driving(h1, h2));
  EXPECT_TRUE(driving(c, h2));
  EXPECT_TRUE(driving(a, b));
  EXPECT_TRUE(driving(b, c));
  EXPECT_EQ(h1.getTopologicalIndex(), 0);
  EXPECT_EQ(h2.getTopologicalIndex(), 0);
}

TEST_F(ChainedHammocks, TakeTheEarlierHammocksActuals) {
  net.finished(a, jan(1), jan(4));
  net.finished(b, jan(4), jan(6));
  net.started(c, jan(8), 2);
  net.schedule(jan(10));
  EXPECT_TRUE(h1.isComplete());
  EXPECT_EQ(h1.actualStart(), jan(1));
  EXPECT_EQ(h1.actualNext(), jan(6));
  EXPECT_TRUE(h2.isInProgress());
  EXPECT_EQ(h2.actualStart(), jan(1));
  EXPECT_EQ(h2.currentStart(), jan(1));
  EXPECT_EQ(h2.currentNext(), jan(12));
  EXPECT_EQ(h2.getRemainingDuration(), days(2));

  // Once C is done too, so is the later hammock.
  c.setActualNextDate(jan(11));
  net.schedule(jan(11));
  EXPECT_TRUE(h2.isComplete());
  EXPECT_EQ(h2.actualNext(), jan(11));
  EXPECT_EQ(h2.getRemainingDuration(), days(0));
}

TEST(FinalizePass, DrivingFlagsOfEveryLinkOfAPredecessor) {
  // Successors before their predecessors in the storepoint. A (3 days) has
  // four successors; D (5 days) drives C's start past A's.
  Network net;
  Activity& h = net.add("H", 1, ActivityType::Hammock);
  Activity& c = net.add("C", 1);
  Activity& b = net.add("B", 2);
  Activity& d = net.add("D", 5);
  Activity& a = net.add("A", 3);
  net.link(a, b);
  net.link(a, c, SS);
  net.link(a, h, SS);
  net.link(a, c, FF);
  net.link(d, c);
  net.link(b, h, FF);
  net.schedule();
  struct Case {
    const Activity* predecessor;
    const Activity* successor;
    RelationshipType type;
    bool driving;
  };
  const Case cases[] = {{&a, &b, FS, true},  {&a, &c, SS, false}, {&a, &h, SS, true},
                        {&a, &c, FF, false}, {&d, &c, FS, true},  {&b, &h, FF, true}};
  for (const Case& expected : cases) {
    EXPECT_EQ(driving(*expected.predecessor, *expected.successor, expected.type), expected.driving)
        << expected.predecessor->getId() << " to " << expected.successor->getId();
  }

  // D shorter: A's finish relationship drives C, its start one does not.
  d.setOriginalDurationValue(days(1));
  d.setRemainingDuration(days(1), 0);
  net.schedule();
  EXPECT_FALSE(driving(a, c, SS));
  EXPECT_TRUE(driving(a, c, FF));
  EXPECT_FALSE(driving(d, c, FS));
  EXPECT_TRUE(driving(a, b, FS));
  EXPECT_TRUE(driving(a, h, SS));
}

TEST(FinalizePass, DrivingFlagsBesideLinksOutOfTheStorepoint) {
  // A's first link goes to an activity of another storepoint: it takes no
  // part in the run and is never driving.
  Network other;
  Network net;
  Activity& outside = other.add("X", 1);
  Activity& a = net.add("A", 3);
  Activity& b = net.add("B", 2);
  Activity& c = net.add("C", 1);
  Successor link;
  link.activity = &outside;
  ASSERT_EQ(a.addSuccessor(link, 0), AddSuccessorResult::Added);
  net.link(a, c);
  net.link(b, c);
  net.schedule();
  ASSERT_EQ(a.successorLinks().size(), 2u);
  EXPECT_FALSE(a.successorLinks()[0].driving);
  EXPECT_TRUE(driving(a, c));
  EXPECT_FALSE(driving(b, c));
}

TEST(FinalizePass, CurrentDatesAndDurations) {
  Network net;
  Activity& started = net.add("S", 5);
  Activity& done = net.add("D", 5);
  Activity& milestone = net.add("M", 0, ActivityType::FinishMilestone);
  net.started(started, jan(1), 2);
  net.finished(done, jan(2), jan(6));
  milestone.setActualNext(jan(3));
  net.schedule(jan(4));
  // Started Monday, schedule date Thursday: three days done, two to go.
  EXPECT_EQ(started.currentStart(), jan(1));
  EXPECT_EQ(started.currentNext(), jan(6));
  EXPECT_EQ(started.getActualDuration(), days(3));
  EXPECT_EQ(started.getAtCompletionDuration(), days(5));
  // Finished: its actual dates.
  EXPECT_EQ(done.currentStart(), jan(2));
  EXPECT_EQ(done.currentNext(), jan(6));
  EXPECT_EQ(done.getAtCompletionDuration(), days(4));
  EXPECT_EQ(done.getActualDuration(), days(4));
  // A finished milestone keeps its instant.
  EXPECT_EQ(milestone.currentStart(), jan(3));
  EXPECT_EQ(milestone.currentNext(), jan(3));
}

TEST(FinalizePass, WritesBackWhatTheRunKnowsOfEachActivity) {
  // After the passes the run's view of every activity is what the activity
  // holds (hammocks' settled actuals included), and the topological index
  // written is the activity's place in the schedule order, a hammock's 0.
  Network net;
  struct Case {
    const char* id;
    std::int32_t duration;
    ActivityType type;
    Calendar* calendar;
    int progress; // 0 none, 1 started, 2 finished
  };
  const Case cases[] = {
      {"Plain", 3, ActivityType::Task, nullptr, 0},
      {"OwnCalendar", 3, ActivityType::Task, net.sixDay, 0},
      {"Started", 4, ActivityType::Task, net.sevenDay, 1},
      {"Finished", 2, ActivityType::Task, nullptr, 2},
      {"FinishedOnSix", 2, ActivityType::Task, net.sixDay, 2},
      {"StartMilestone", 0, ActivityType::StartMilestone, nullptr, 1},
      {"FinishMilestone", 0, ActivityType::FinishMilestone, net.sixDay, 2},
      {"Unstarted milestone", 0, ActivityType::FinishMilestone, nullptr, 0},
  };
  std::vector<Activity*> made;
  for (const Case& c : cases) {
    Activity& activity = net.add(c.id, c.duration, c.type, c.calendar);
    if (c.progress == 1) {
      if (c.type == ActivityType::StartMilestone) {
        activity.setActualStart(jan(2));
      } else {
        net.started(activity, jan(2), 2);
      }
    } else if (c.progress == 2) {
      if (is_zero_duration_type(c.type)) {
        activity.setActualNext(jan(3));
      } else {
        net.finished(activity, jan(2), jan(4));
      }
    }
    made.push_back(&activity);
  }
  for (std::size_t i = 1; i < made.size(); ++i) {
    net.link(*made[i - 1], *made[i]);
  }
  // Hammocks over progress: one in progress, one over complete activities,
  // one over that one (linked before it became a hammock).
  Activity& open = net.add("Open", 1, ActivityType::Hammock);
  net.link(*made[2], open, SS);
  net.link(*made[1], open, FF);
  Activity& done = net.add("Done", 1, ActivityType::Task, net.sevenDay);
  net.link(*made[3], done, SS);
  net.link(*made[4], done, FF);
  Activity& outer = net.add("Outer", 1, ActivityType::Hammock);
  net.link(done, outer, SS);
  net.link(*made[0], outer, FF);
  done.setType(ActivityType::Hammock);

  ScheduleRun run(net.storepoint(), jan(5));
  const ProjectFinishes finishes = forward_pass(run);
  backward_pass(run, finishes);
  finalize_pass(run, finishes);
  for (std::uint32_t p = 0; p < run.size(); ++p) {
    const RunActivity& a = run.activity(p);
    const Activity& activity = *a.activity;
    SCOPED_TRACE(activity.getId());
    EXPECT_EQ(a.type, activity.getType());
    EXPECT_EQ(a.started, activity.isStarted());
    EXPECT_EQ(a.finished, activity.isFinished());
    EXPECT_EQ(a.actualStart, activity.actualStart());
    EXPECT_EQ(a.actualNext, activity.actualNext());
    Calendar* own = activity.getOwnCalendar();
    EXPECT_EQ(a.calendar, own ? &run.calendar(*own) : &run.defaultCalendar());
    EXPECT_EQ(activity.getTopologicalIndex(), a.type == ActivityType::Hammock ? 0 : static_cast<std::int32_t>(p));
  }
  EXPECT_TRUE(open.isStarted());
  EXPECT_TRUE(done.isComplete());
}

TEST(FinalizePass, DrivingFlagsFollowTheLatestRun) {
  Network net;
  Activity& a = net.add("A", 2);
  Activity& b = net.add("B", 3);
  Activity& c = net.add("C", 1);
  net.link(a, c);
  net.link(b, c);
  net.schedule();
  EXPECT_FALSE(driving(a, c));
  EXPECT_TRUE(driving(b, c));
  b.setOriginalDurationValue(days(1));
  b.setRemainingDuration(days(1), 0);
  net.schedule();
  EXPECT_TRUE(driving(a, c));
  EXPECT_FALSE(driving(b, c));
}

TEST(FinalizePass, StorepointFinishIsTheLastInstantOfTheLatestEarlyFinish) {
  Network net;
  Activity& a = net.add("A", 5);
  Activity& b = net.add("B", 2);
  net.schedule();
  EXPECT_EQ(net.storepoint().getFinishDate(), jan(6) - boost::posix_time::microseconds(1));
  // The storepoint's date index follows the current dates written.
  EXPECT_EQ(net.storepoint().projectFinish(), jan(6) - boost::posix_time::microseconds(1));
  net.schedule();
  EXPECT_EQ(net.storepoint().projectFinish(), jan(6) - boost::posix_time::microseconds(1));
  b.setOriginalDurationValue(days(7));
  b.setRemainingDuration(days(7), 0);
  a.setOriginalDurationValue(days(1));
  a.setRemainingDuration(days(1), 0);
  net.schedule(jan(2));
  EXPECT_EQ(net.storepoint().projectStart(), jan(2));
  EXPECT_EQ(net.storepoint().projectFinish(), jan(11) - boost::posix_time::microseconds(1));
  EXPECT_EQ(net.storepoint().getFinishDate(), jan(11) - boost::posix_time::microseconds(1));
}

} // namespace
} // namespace tvx::schedule_testing
