#include "tvx/core/schedule/backward_pass.hpp"

#include "schedule/schedule_network.hpp"

#include <gtest/gtest.h>

namespace tvx::schedule_testing {
namespace {

// Every network starts on Monday 2024-01-01 on the five-day calendar.

TEST(BackwardPass, HammockSuccessorsAreSkipped) {
  Network net;
  Activity& a = net.add("A", 3);
  net.add("B", 5);
  Activity& h = net.add("H", 1, ActivityType::Hammock);
  net.link(a, h, SS);
  net.link(a, h, FF);
  net.schedule();
  // The project ends with B on Friday: A's late dates come from there.
  EXPECT_EQ(a.lateNext(), jan(6));
  EXPECT_EQ(a.lateStart(), jan(3));
  EXPECT_EQ(a.getTotalFloat(), days(2));
  EXPECT_EQ(a.getFreeFloat(), days(2));
}

TEST(BackwardPass, FinishNoLaterThanBeforeTheEarlyFinish) {
  Network net;
  Activity& a = net.add("A", 5);
  Activity& b = net.add("B", 2);
  net.link(a, b);
  a.setConstraint(constraints::FinishNoLater{jan(4) - boost::posix_time::microseconds(1)});
  net.schedule();
  EXPECT_EQ(a.lateNext(), jan(4));
  EXPECT_EQ(a.lateStart(), jan(-3));
  EXPECT_EQ(a.getTotalFloat(), days(-2));
  // B is not held: its float is measured from the project end.
  EXPECT_EQ(b.getTotalFloat(), days(0));
}

TEST(BackwardPass, StartNoLaterThanHoldsThePredecessorsToo) {
  Network net;
  Activity& b = net.add("B", 5);
  Activity& a = net.add("A", 3);
  net.link(b, a);
  a.setConstraint(constraints::StartNoLater{jan(3)});
  net.schedule();
  EXPECT_EQ(a.earlyStart(), jan(8));
  EXPECT_EQ(a.lateStart(), jan(3));
  EXPECT_EQ(a.lateNext(), jan(6));
  EXPECT_EQ(a.getTotalFloat(), days(-3));
  EXPECT_EQ(b.lateNext(), jan(3));
  EXPECT_EQ(b.getTotalFloat(), days(-3));
}

TEST(BackwardPass, AsLateAsPossibleUsesItsFreeFloat) {
  Network net;
  Activity& a = net.add("A", 2);
  Activity& b = net.add("B", 5);
  Activity& c = net.add("C", 1);
  net.link(a, c);
  net.link(b, c);
  a.setConstraint(constraints::AsLateAsPossible{});
  net.schedule();
  EXPECT_EQ(a.earlyStart(), jan(4));
  EXPECT_EQ(a.earlyNext(), jan(6));
  EXPECT_EQ(a.currentStart(), jan(4));
  EXPECT_EQ(a.getFreeFloat(), days(0));
  EXPECT_EQ(a.getTotalFloat(), days(0));
  EXPECT_EQ(a.lateStart(), jan(4));
  // Without the constraint it keeps three days of free float.
  a.clearConstraint();
  net.schedule();
  EXPECT_EQ(a.earlyStart(), jan(1));
  EXPECT_EQ(a.getFreeFloat(), days(3));
  EXPECT_EQ(a.getTotalFloat(), days(3));
}

TEST(BackwardPass, MandatoryDatesEndWithProgress) {
  // A finished activity ignores its must-finish-on date.
  Network net;
  Activity& a = net.add("A", 2);
  Activity& b = net.add("B", 2);
  net.link(a, b);
  net.finished(a, jan(1), jan(3));
  a.setConstraint(constraints::MustFinishOn{jan(13) - boost::posix_time::microseconds(1)});
  net.schedule(jan(3));
  EXPECT_EQ(b.earlyStart(), jan(3));
  EXPECT_EQ(b.earlyNext(), jan(5));
  EXPECT_EQ(a.lateNext(), jan(3));
  // Complete: one more than the working time from its actual finish to its
  // late finish, at most that to the project end.
  EXPECT_EQ(a.getTotalFloat(), days(1));
}

TEST(BackwardPass, MandatoryDatesNeedConstraintsApplied) {
  Network net;
  net.options().statusOn = StatusOn::Master;
  net.options().useConstraints = false;
  Activity& a = net.add("A", 2);
  Activity& b = net.add("B", 2);
  Activity& c = net.add("C", 4);
  a.setConstraint(constraints::MustFinishOn{jan(2) - boost::posix_time::microseconds(1)});
  b.setConstraint(constraints::FinishNoLater{jan(2) - boost::posix_time::microseconds(1)});
  net.schedule();
  // A's must-finish-on is ignored; B's finish-no-later-than is not.
  EXPECT_EQ(a.lateNext(), jan(5));
  EXPECT_EQ(a.getTotalFloat(), days(2));
  EXPECT_EQ(b.lateNext(), jan(2));
  EXPECT_EQ(b.getTotalFloat(), days(-1));
  EXPECT_EQ(c.getTotalFloat(), days(0));
  net.options().useConstraints = true;
  net.schedule();
  EXPECT_EQ(a.earlyNext(), jan(2));
  EXPECT_EQ(a.lateNext(), jan(2));
  EXPECT_EQ(a.lateStart(), jan(-2));
}

TEST(BackwardPass, MandatoryDatesLimitFreeFloat) {
  // A has three days before B starts, but its must-start-on date leaves it
  // none.
  Network net;
  Activity& a = net.add("A", 2);
  Activity& b = net.add("B", 2);
  net.link(a, b);
  a.setConstraint(constraints::MustStartOn{jan(1)});
  b.setConstraint(constraints::StartNoEarlier{jan(8)});
  net.schedule();
  EXPECT_EQ(a.lateStart(), jan(1));
  EXPECT_EQ(a.lateNext(), jan(3));
  EXPECT_EQ(a.getFreeFloat(), days(0));
  EXPECT_EQ(a.getTotalFloat(), days(0));
  a.clearConstraint();
  net.schedule();
  EXPECT_EQ(a.getFreeFloat(), days(3));
}

TEST(BackwardPass, ProgressOverrideMeasuresFromTheProjectEnd) {
  Network net;
  net.options().outOfSequenceLogic = OutOfSequenceLogic::ProgressOverride;
  Activity& a = net.add("A", 3);
  Activity& b = net.add("B", 2);
  net.link(a, b);
  net.started(b, jan(1), 2);
  net.schedule(jan(2));
  EXPECT_EQ(net.storepoint().getFinishDate(), jan(5) - boost::posix_time::microseconds(1));
  EXPECT_EQ(a.lateNext(), jan(5));
  EXPECT_EQ(a.getTotalFloat(), days(0));
  EXPECT_EQ(a.getFreeFloat(), days(0));
  EXPECT_EQ(b.lateNext(), jan(5));
  EXPECT_EQ(b.getTotalFloat(), days(1));
}

TEST(BackwardPass, PathFloatIgnoresConstraints) {
  // B may not start before Monday 01-08: A has three days of total float but
  // lies on the longest path.
  Network net;
  Activity& a = net.add("A", 2);
  Activity& b = net.add("B", 3);
  net.link(a, b);
  b.setConstraint(constraints::StartNoEarlier{jan(8)});
  net.schedule();
  EXPECT_EQ(b.earlyStart(), jan(8));
  EXPECT_EQ(b.earlyPathStart(), jan(3));
  EXPECT_EQ(b.earlyPathNext(), jan(6));
  EXPECT_EQ(a.lateNext(), jan(6));
  EXPECT_EQ(a.getTotalFloat(), days(3));
  EXPECT_EQ(a.getPathFloat(), days(0));
  EXPECT_EQ(a.latePathNext(), jan(3));
  EXPECT_EQ(b.getPathFloat(), days(0));
  EXPECT_FALSE(a.isPathFloatInvalid());
}

struct LagCalendarCase {
  const char* name;
  LagCalendar option;
  int predecessorCalendar; // 5 or 7 days
  int successorCalendar;
  std::int32_t lag;
  ptime successorStart;
  ptime predecessorLateEnd;
  std::int32_t predecessorTotal;
};

class LagCalendars : public ::testing::TestWithParam<LagCalendarCase> {};

// A (3 days) FS+lag B (1 day): the backward pass takes the lag back on the
// calendar that counted it, so the relationship that drives leaves no float
// and no negative float.
TEST_P(LagCalendars, BothPassesCountTheLagAlike) {
  const LagCalendarCase& c = GetParam();
  Network net;
  net.options().lagCalendar = c.option;
  const auto calendar = [&](int kind) { return kind == 7 ? net.sevenDay : net.fiveDay; };
  Activity& a = net.add("A", 3, ActivityType::Task, calendar(c.predecessorCalendar));
  Activity& b = net.add("B", 1, ActivityType::Task, calendar(c.successorCalendar));
  net.link(a, b, FS, days(c.lag));
  net.schedule();
  EXPECT_EQ(a.earlyNext(), jan(4));
  EXPECT_EQ(b.earlyStart(), c.successorStart);
  EXPECT_EQ(a.lateNext(), c.predecessorLateEnd);
  EXPECT_EQ(a.getTotalFloat(), days(c.predecessorTotal));
  EXPECT_EQ(a.getFreeFloat(), days(c.predecessorTotal));
  EXPECT_EQ(b.getTotalFloat(), days(0));
  EXPECT_TRUE(driving(a, b));
}

INSTANTIATE_TEST_SUITE_P(
    Options, LagCalendars,
    ::testing::Values(
        LagCalendarCase{"Successor", LagCalendar::Successor, 5, 7, 3, jan(7), jan(4), 0},
        LagCalendarCase{"Predecessor", LagCalendar::Predecessor, 5, 7, 3, jan(9), jan(4), 0},
        // Two lag days on A's calendar are the weekend: A may finish two days
        // later.
        LagCalendarCase{"PredecessorOnSevenDays", LagCalendar::Predecessor, 7, 5, 2, jan(8), jan(6), 2},
        LagCalendarCase{"Default", LagCalendar::Default, 7, 7, 3, jan(9), jan(4), 0},
        // Three calendar days from Wednesday's end reach Sunday: B starts
        // Monday, so A could finish a day later.
        LagCalendarCase{"CalendarDays", LagCalendar::CalendarDays, 5, 5, 3, jan(8), jan(5), 1},
        LagCalendarCase{"CalendarDaysOverTheWeekend", LagCalendar::CalendarDays, 5, 5, 2, jan(8), jan(6), 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackwardPass, CalendarDayLagsLeaveNoNegativeFloat) {
  // Five days from Monday end on Friday; two calendar days later is Monday.
  Network net;
  net.options().lagCalendar = LagCalendar::CalendarDays;
  Activity& a = net.add("A", 5);
  Activity& b = net.add("B", 2);
  net.link(a, b, FS, days(2));
  net.schedule();
  EXPECT_EQ(b.earlyStart(), jan(8));
  EXPECT_EQ(a.lateNext(), jan(6));
  EXPECT_EQ(a.getTotalFloat(), days(0));
}

TEST(BackwardPass, FinishMilestonesOnAnotherCalendarHoldNoEarlierThanTheyAllow) {
  // A works Saturdays and ends with Saturday; the five-day milestone M after
  // it sits at the end of Friday, which on M's calendar is Monday's start.
  Network net;
  Activity& a = net.add("A", 6, ActivityType::Task, net.sixDay);
  Activity& m = net.add("M", 0, ActivityType::FinishMilestone);
  Activity& b = net.add("B", 1);
  net.link(a, m);
  net.link(m, b);
  net.schedule();
  EXPECT_EQ(a.earlyNext(), jan(7));
  EXPECT_EQ(m.earlyNext(), jan(6));
  EXPECT_EQ(b.earlyStart(), jan(8));
  EXPECT_EQ(a.lateNext(), jan(7));
  EXPECT_EQ(a.getTotalFloat(), days(0));
  EXPECT_EQ(m.getTotalFloat(), days(0));
}

TEST(BackwardPass, ReducedLagsAreTheSameInBothPasses) {
  // A works every day and started a week before the data date; its SS lag of
  // ten days to the five-day B has five left on B's calendar. The backward
  // pass takes back the same five, so the driving relationship leaves A no
  // float.
  Network net;
  Activity& a = net.add("A", 20, ActivityType::Task, net.sevenDay);
  Activity& b = net.add("B", 10);
  net.link(a, b, SS, days(10));
  net.started(a, jan(1), 13);
  net.schedule(jan(8));
  EXPECT_EQ(a.earlyStart(), jan(8));
  EXPECT_EQ(a.earlyNext(), jan(21));
  EXPECT_EQ(b.earlyStart(), jan(15));
  EXPECT_EQ(b.earlyNext(), jan(27));
  EXPECT_TRUE(driving(a, b));
  EXPECT_EQ(b.getTotalFloat(), days(0));
  EXPECT_EQ(a.lateStart(), jan(8));
  EXPECT_EQ(a.getTotalFloat(), days(0));
}

TEST(BackwardPass, InterruptibleLateStartLeavesRoomForTheWork) {
  Network net;
  net.options().progressContinuity = ProgressContinuity::Interruptible;
  Activity& a = net.add("A", 2);
  Activity& b = net.add("B", 2);
  net.link(a, b);
  b.setConstraint(constraints::FinishNoEarlier{jan(13) - boost::posix_time::microseconds(1)});
  net.schedule();
  EXPECT_EQ(b.earlyStart(), jan(3));
  EXPECT_EQ(b.earlyNext(), jan(13));
  EXPECT_EQ(a.lateNext(), jan(11));
  EXPECT_EQ(a.lateStart(), jan(9));
  EXPECT_EQ(a.getTotalFloat(), days(6));
  EXPECT_EQ(b.lateStart(), jan(11));
  EXPECT_EQ(b.getTotalFloat(), days(0));
}

TEST(BackwardPass, InterruptibleMilestonesFollowTheirSuccessors) {
  // Nothing of a milestone can be interrupted: its finish-to-start
  // successor still holds it.
  Network net;
  net.options().progressContinuity = ProgressContinuity::Interruptible;
  Activity& m = net.add("M", 0, ActivityType::StartMilestone);
  Activity& b = net.add("B", 2);
  Activity& c = net.add("C", 6);
  net.link(m, b, SS, days(1));
  net.schedule();
  EXPECT_EQ(b.earlyStart(), jan(2));
  EXPECT_EQ(c.earlyNext(), jan(9));
  EXPECT_EQ(m.lateStart(), jan(4));
  EXPECT_EQ(m.getTotalFloat(), days(3));
}

TEST(BackwardPass, HoursUseTheProjectEndInstant) {
  // Storepoint in hours: the project ends Monday 08:00 with A; B's four hours
  // float to then, C's twenty-six hours over the weekend.
  Network net(BaseUnit::Hours);
  Activity& a = net.add("A", 8);
  Activity& b = net.add("B", 4);
  net.schedule();
  EXPECT_EQ(a.earlyNext(), at(1, 1, 8));
  EXPECT_EQ(net.storepoint().getFinishDate(), at(1, 1, 8) - boost::posix_time::microseconds(1));
  EXPECT_EQ(a.lateStart(), at(1, 1, 0));
  EXPECT_EQ(a.lateNext(), at(1, 1, 8));
  EXPECT_EQ(a.getTotalFloat(), hours(0));
  EXPECT_EQ(b.lateStart(), at(1, 1, 4));
  EXPECT_EQ(b.getTotalFloat(), hours(4));
  EXPECT_EQ(b.getFreeFloat(), hours(4));

  Network weekend(BaseUnit::Hours);
  Activity& d = weekend.add("D", 30);
  Activity& e = weekend.add("E", 4);
  weekend.schedule(jan(5));
  EXPECT_EQ(d.earlyStart(), jan(5));
  EXPECT_EQ(d.earlyNext(), at(1, 8, 6));
  EXPECT_EQ(d.getTotalFloat(), hours(0));
  EXPECT_EQ(e.lateStart(), at(1, 8, 2));
  EXPECT_EQ(e.getTotalFloat(), hours(26));
}

} // namespace
} // namespace tvx::schedule_testing
