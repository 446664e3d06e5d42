#include "tvx/core/schedule/finalize_pass.hpp"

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
