/*
 * Schedules small networks and compares the results with dates written out by hand. Each test adds
 * activities and links to a Network, calls schedule() and then reads the dates back through the
 * references that add() returned, so the checks have to follow the run. A parameterized test
 * covers the relationship types with their lags. The others cover dates that cannot be found,
 * dates past the end of the range, and logic retained over finished work. Two tests schedule the
 * same network again, so there the second run starts from what the first one left.
 */
#include "tvx/core/schedule/schedule_cpm.hpp"

#include "schedule/schedule_network.hpp"

#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include <algorithm>
#include <ostream>

namespace tvx::schedule_testing {
namespace {

struct TwoActivityCase {
  // Becomes part of the test's name, which GoogleTest limits to letters, digits and underscores,
  // hence FSm1 for a lag of -1.
  const char* name;
  RelationshipType type;
  std::int32_t lag;
  // The End dates are compared with earlyNext and lateNext, the midnight after the last day
  // worked: three days from jan(1) end at jan(4). Rows are filled by position, so a new field must
  // be added to each at the same place.
  ptime aStart, aEnd, bStart, bEnd;
  ptime aLateStart, aLateEnd, bLateStart, bLateEnd;
  std::int32_t aTotal, bTotal, aFree;
  bool driving;
};

// GoogleTest prints a failing parameter with this; without it the output would be the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const TwoActivityCase& c) { return out << c.name; }

class TwoActivities : public ::testing::TestWithParam<TwoActivityCase> {};

// A (3 days) related to B (2 days) on the five-day calendar, from Monday
// 2024-01-01.
TEST_P(TwoActivities, DatesFloatsAndDriving) {
  const TwoActivityCase& c = GetParam();
  Network net;
  Activity& a = net.add("A", 3);
  Activity& b = net.add("B", 2);
  net.link(a, b, c.type, days(c.lag));
  net.schedule();

  EXPECT_EQ(a.earlyStart(), c.aStart);
  EXPECT_EQ(a.earlyNext(), c.aEnd);
  EXPECT_EQ(b.earlyStart(), c.bStart);
  EXPECT_EQ(b.earlyNext(), c.bEnd);
  EXPECT_EQ(a.lateStart(), c.aLateStart);
  EXPECT_EQ(a.lateNext(), c.aLateEnd);
  EXPECT_EQ(b.lateStart(), c.bLateStart);
  EXPECT_EQ(b.lateNext(), c.bLateEnd);
  EXPECT_EQ(a.getTotalFloat(), days(c.aTotal));
  EXPECT_EQ(b.getTotalFloat(), days(c.bTotal));
  EXPECT_EQ(a.getFreeFloat(), days(c.aFree));
  EXPECT_EQ(driving(a, b), c.driving);
}

// In FS2 the lag uses up Thursday 4 and Friday 5, so B starts on Monday 8. In SF3 B must end three
// working days after A starts, at jan(4), and so starts at jan(2). In SF0 the project ends with A
// at jan(4), which leaves B one day of total float.
INSTANTIATE_TEST_SUITE_P(
    RelationshipTypesAndLags, TwoActivities,
    ::testing::Values(
        TwoActivityCase{"FS0", FS, 0, jan(1), jan(4), jan(4), jan(6), jan(1), jan(4), jan(4), jan(6), 0, 0, 0, true},
        TwoActivityCase{"FS2", FS, 2, jan(1), jan(4), jan(8), jan(10), jan(1), jan(4), jan(8), jan(10), 0, 0, 0, true},
        TwoActivityCase{"FSm1", FS, -1, jan(1), jan(4), jan(3), jan(5), jan(1), jan(4), jan(3), jan(5), 0, 0, 0, true},
        TwoActivityCase{"SS1", SS, 1, jan(1), jan(4), jan(2), jan(4), jan(1), jan(4), jan(2), jan(4), 0, 0, 0, true},
        TwoActivityCase{"FF1", FF, 1, jan(1), jan(4), jan(3), jan(5), jan(1), jan(4), jan(3), jan(5), 0, 0, 0, true},
        TwoActivityCase{"SF3", SF, 3, jan(1), jan(4), jan(2), jan(4), jan(1), jan(4), jan(2), jan(4), 0, 0, 0, true},
        // The finish candidate (end of Monday) loses to the project start:
        // the relationship does not drive.
        TwoActivityCase{"SF0", SF, 0, jan(1), jan(4), jan(1), jan(3), jan(1), jan(4), jan(2), jan(4), 0, 1, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScheduleCpm, ACalendarWithoutWorkingTimeLeavesDatesMissing) {
  // Has to exist before the run to catch its warnings.
  testing::LogCapture log;
  Network net;
  auto never = std::make_unique<Calendar>("Never");
  for (std::uint16_t weekday = 0; weekday < 7; ++weekday) {
    never->addNonWork(std::make_unique<InternalWeekly>(weekday));
  }
  // Taken before the move, which leaves never null.
  Calendar* closed = never.get();
  net.storepoint().addCalendar(std::move(never));
  Activity& a = net.add("A", 2);
  Activity& x = net.add("X", 2, ActivityType::Task, closed);
  Activity& y = net.add("Y", 2, ActivityType::Task, closed);
  Activity& b = net.add("B", 3);
  net.link(x, b);
  net.schedule();
  // The others are scheduled as if the dates were not there.
  EXPECT_EQ(a.earlyNext(), jan(3));
  // X has no finish to pass on, so its link neither delays B nor drives it.
  EXPECT_EQ(b.earlyStart(), jan(1));
  EXPECT_EQ(b.earlyNext(), jan(4));
  EXPECT_EQ(b.getTotalFloat(), days(0));
  // The finish date is the last instant of the project, one microsecond before the exclusive end
  // of B.
  EXPECT_EQ(net.storepoint().getFinishDate(), jan(4) - boost::posix_time::microseconds(1));
  EXPECT_TRUE(x.earlyStart().is_special());
  EXPECT_TRUE(y.lateNext().is_special());
  EXPECT_FALSE(driving(x, b));
  // One line for the run, besides the calendar's own.
  const auto warnings = log.texts(LogLevel::warning);
  // X and Y share one line, so a warning for each activity would fail here.
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                       "2 activities could not be given all their dates: a calendar has no working time within 50 "
                       "years of them"),
            1);
}

TEST(ScheduleCpm, DatesBeyondTheRangeAreLaterThanEveryDate) {
  Network net;
  Activity& a = net.add("A", 2);
  Activity& b = net.add("B", 2);
  Activity& c = net.add("C", 3);
  Activity& endless = net.add("E", std::numeric_limits<std::int32_t>::max());
  // 2,500,000 working days run past 9999-12-31.
  net.link(a, b, FS, days(2'500'000));
  net.schedule();
  // The lag holds: B does not start with A.
  EXPECT_EQ(a.earlyNext(), jan(3));
  EXPECT_TRUE(b.earlyStart().is_pos_infinity());
  EXPECT_TRUE(driving(a, b));
  EXPECT_EQ(c.earlyNext(), jan(4));
  // Only the finish is out of range; the start does not depend on the duration.
  EXPECT_EQ(endless.earlyStart(), jan(1));
  EXPECT_TRUE(endless.earlyNext().is_pos_infinity());
  // Infinity is later than C's finish, so it becomes the finish of the whole project.
  EXPECT_TRUE(net.storepoint().getFinishDate().is_pos_infinity());
}

TEST(ScheduleCpm, AHolidayOnTheLastDayOfTheRange) {
  // Dates near the end of the range reach the midnight after 9999-12-31.
  Network net;
  net.fiveDay->addNonWork(std::make_unique<Daily>(date(9999, 12, 31), date(9999, 12, 31), 1, 0));
  Activity& a = net.add("A", 2);
  Activity& late = net.add("L", 1);
  late.setConstraint(constraints::StartNoEarlier{ptime(date(9999, 12, 30))});
  Activity& b = net.add("B", 1);
  net.link(a, b, FS);
  EXPECT_NO_THROW(net.schedule());
  EXPECT_EQ(a.earlyNext(), jan(3));
  EXPECT_EQ(late.earlyStart(), ptime(date(9999, 12, 30)));
  EXPECT_EQ(late.earlyNext(), ptime(date(9999, 12, 31)));
  // L works on December 30 only, so the project ends just before the holiday begins.
  EXPECT_EQ(net.storepoint().getFinishDate(), ptime(date(9999, 12, 31)) - boost::posix_time::microseconds(1));
  // Runs again with the dates near the end of the range already stored.
  EXPECT_NO_THROW(net.schedule());
}

TEST(ScheduleCpm, RetainedLogicIsMarkedAfterTheRun) {
  // B finished before its predecessor A: the logic from A to C is retained
  // over B under status on current with retained logic, and only then.
  Network net;
  Activity& a = net.add("A", 2);
  Activity& b = net.add("B", 2);
  Activity& c = net.add("C", 2);
  net.link(a, b);
  net.link(b, c);
  net.finished(b, jan(1), jan(3));
  net.schedule(jan(3));
  // Asserted rather than expected, because front() on an empty result below would be undefined.
  ASSERT_EQ(net.storepoint().retainedLogicCount(), 1u);
  EXPECT_EQ(net.storepoint().retainedLogicFrom(a).front().successor(), &c);
  // The remaining logic still holds C after A.
  EXPECT_EQ(a.earlyNext(), jan(5));
  EXPECT_EQ(c.earlyStart(), jan(5));
  net.options().outOfSequenceLogic = OutOfSequenceLogic::ProgressOverride;
  net.schedule(jan(3));
  // The second run must also clear the mark left by the first. With A no longer holding it, C
  // starts at the data date.
  EXPECT_EQ(net.storepoint().retainedLogicCount(), 0u);
  EXPECT_EQ(c.earlyStart(), jan(3));
}

} // namespace
} // namespace tvx::schedule_testing
