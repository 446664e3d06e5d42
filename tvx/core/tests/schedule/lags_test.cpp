/*
 * Checks the date arithmetic of lags between two linked activities by direct function calls,
 * without running a schedule. Lags are applied to fixed dates, taken off again, and shortened by
 * the progress a predecessor has made. The fixture pairs a seven-day calendar for the predecessor
 * with a five-day one for the successor, so a result around a weekend shows which calendar was
 * counted on. Finishes are exclusive: the end of Friday 5 January reads as Saturday 6 January
 * 00:00.
 */
#include "tvx/core/schedule/lags.hpp"

#include "tvx/core/schedule/schedule_calendar.hpp"

#include "schedule/schedule_network.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace tvx::schedule_testing {
namespace {

constexpr auto successor_option = LagCalendar::Successor;
constexpr auto predecessor_option = LagCalendar::Predecessor;
constexpr auto default_option = LagCalendar::Default;
constexpr auto calendar_days = LagCalendar::CalendarDays;

class LagsTest : public ::testing::Test {
protected:
  // Must stay declared before the references below: members are initialised in declaration order,
  // and those references are read out of net.
  Network net;
  // Predecessor on seven days, successor and default on five.
  Calendar& seven = *net.sevenDay;
  Calendar& five = *net.fiveDay;
};

// Saturday 6 January is no working day for the successor, yet a zero start lag neither moves it on
// to Monday nor back to Friday's end.
TEST_F(LagsTest, ZeroStartLagKeepsTheDateOnEveryOption) {
  for (const LagCalendar option : {successor_option, predecessor_option, default_option, calendar_days}) {
    EXPECT_EQ(apply_start_lag(jan(6), days(0), option, seven, five, five), jan(6));
    EXPECT_EQ(remove_lag(jan(6), days(0), option, seven, five, five), jan(6));
  }
}

TEST_F(LagsTest, LagsOnTheChosenCalendar) {
  struct Case {
    LagCalendar option;
    ptime date;
    std::int32_t lag;
    // In the table below the start and finish results part only for a zero lag on the successor's
    // calendar, where the start keeps its date and the finish steps back.
    ptime start;
    ptime finish;
  };
  // Friday 2024-01-05; the successor and default calendars work Monday to
  // Friday, the predecessor's every day.
  const Case cases[] = {
      // One working day forward (Monday) plus one day.
      {successor_option, jan(5), 2, jan(9), jan(9)},
      {default_option, jan(5), 2, jan(9), jan(9)},
      {predecessor_option, jan(5), 2, jan(7), jan(7)},
      {calendar_days, jan(5), 2, jan(7), jan(7)},
      // A zero finish lag goes back to the end of the last working day.
      {successor_option, jan(8), 0, jan(8), jan(6)},
      {calendar_days, jan(8), 0, jan(8), jan(8)},
      // Negative lags use the same formula: (lag - 1) units, then one forward.
      {successor_option, jan(10), -2, jan(6), jan(6)},
      {calendar_days, jan(10), -2, jan(8), jan(8)},
  };
  // Traced for lag -2 from Wednesday the 10th on five days: -3 working days lead to Friday the
  // 5th, and one day forward gives the 6th. In calendar days the same steps give the 7th, then the
  // 8th.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.option) << " " << c.date << " " << c.lag);
    EXPECT_EQ(apply_start_lag(c.date, days(c.lag), c.option, seven, five, five), c.start);
    EXPECT_EQ(apply_finish_lag(c.date, days(c.lag), c.option, seven, five, five), c.finish);
  }
}

TEST_F(LagsTest, RemovingALagUndoesApplyingIt) {
  // A successor's date goes back by the lag on the same calendar: the
  // predecessor's date that the forward pass moved there.
  EXPECT_EQ(remove_lag(jan(9), days(2), successor_option, seven, five, five), jan(5));
  EXPECT_EQ(remove_lag(jan(7), days(2), predecessor_option, seven, five, five), jan(5));
  EXPECT_EQ(remove_lag(jan(7), days(2), calendar_days, seven, five, five), jan(5));
  EXPECT_EQ(remove_lag(jan(8), days(-2), successor_option, seven, five, five), jan(10));
  // The round trip may come out earlier than the moved date but never later, or the recovered
  // predecessor date would push its successor past the date it was derived from. Equality is too
  // strict: removing -2 from Monday the 8th gives the 10th, while applying -2 to the 10th gives
  // the 6th. Fourteen start days put both weekends under negative, zero and positive lags.
  for (const LagCalendar option : {successor_option, predecessor_option, default_option, calendar_days}) {
    for (int lag = -3; lag <= 4; ++lag) {
      for (int day = 1; day <= 14; ++day) {
        const ptime moved = apply_start_lag(jan(day), days(lag), option, seven, five, five);
        EXPECT_LE(apply_start_lag(remove_lag(moved, days(lag), option, seven, five, five), days(lag), option, seven,
                                  five, five),
                  moved);
      }
    }
  }
}

TEST_F(LagsTest, OnlyThePredecessorOptionReadsThePredecessorsCalendar) {
  // The forward pass hands the successor's calendar in for the
  // predecessor's under every other option: the lags must come out the same.
  testing::LogCapture log;
  // A third calendar as the default keeps the default option's count distinct from both the
  // successor's and the predecessor's.
  Calendar& six = *net.sixDay;
  for (const LagCalendar option : {successor_option, default_option, calendar_days, static_cast<LagCalendar>(9)}) {
    for (int lag = -3; lag <= 4; ++lag) {
      for (int day = 1; day <= 14; ++day) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(option) << " " << lag << " " << day);
        EXPECT_EQ(apply_start_lag(jan(day), days(lag), option, seven, five, six),
                  apply_start_lag(jan(day), days(lag), option, five, five, six));
        EXPECT_EQ(apply_finish_lag(jan(day), days(lag), option, seven, five, six),
                  apply_finish_lag(jan(day), days(lag), option, five, five, six));
      }
    }
    // Special dates must not depend on the predecessor's calendar either, whatever the functions
    // return for them.
    for (const ptime special : {ptime(), ptime(boost::posix_time::pos_infin), ptime(boost::posix_time::neg_infin)}) {
      EXPECT_EQ(apply_start_lag(special, days(2), option, seven, five, six),
                apply_start_lag(special, days(2), option, five, five, six));
      EXPECT_EQ(apply_finish_lag(special, days(2), option, seven, five, six),
                apply_finish_lag(special, days(2), option, five, five, six));
    }
  }
  // Under the predecessor option the calendars tell apart.
  EXPECT_NE(apply_start_lag(jan(5), days(2), predecessor_option, seven, five, six),
            apply_start_lag(jan(5), days(2), predecessor_option, five, five, six));
}

TEST_F(LagsTest, UnknownOptionIsLoggedAndCountsOnTheSuccessor) {
  testing::LogCapture log;
  const auto unknown = static_cast<LagCalendar>(9);
  // The unknown option does not get the zero-lag exception of the four known ones: the general
  // formula goes one working day back from Monday the 8th to Friday the 5th, then one day forward
  // to the 6th.
  EXPECT_EQ(apply_start_lag(jan(8), days(0), unknown, seven, five, five), jan(6));
  EXPECT_EQ(apply_finish_lag(jan(5), days(2), unknown, seven, five, five), jan(9));
  const auto records = log.records();
  // Fatal on a mismatch, because the lines below index into the records.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].level, LogLevel::error);
  EXPECT_EQ(records[0].text, "Trying to apply start lag with unhandled LagCalendar option");
  // Function name and source path are compared literally, so renaming or moving the function means
  // updating these strings.
  EXPECT_EQ(records[0].function, "tvx::apply_start_lag");
  EXPECT_EQ(records[0].file, "tvx/core/src/schedule/lags.cpp");
  EXPECT_EQ(records[1].text, "Trying to apply finish lag with unhandled LagCalendar option");
  EXPECT_EQ(lag_calendar(unknown, seven, five, five), &five);
}

TEST_F(LagsTest, ProgressUsesUpLags) {
  struct Case {
    const char* name;
    StatusOn status;
    bool dataDate;
    ptime actualStart;
    ptime actualNext; // not-a-date-time: not finished
    std::int32_t lag;
    ptime scheduleDate;
    Calendar* calendar; // null: calendar days
    // What remains of the lag counted from the predecessor's start. The finish side is counted
    // from its finish and shrinks only once there is an actual finish.
    std::int32_t startSide;
    std::int32_t finishSide;
  };
  const ptime none;
  // In "finished Thursday" six working days pass from the 2nd to the 10th, leaving 8 - 6 = 2 on
  // the start side, and three from the 5th, leaving 8 - 3 = 5 on the finish side. Using up stops
  // at zero. A negative lag on a started predecessor also becomes 0 on the start side, even with
  // no time elapsed.
  const Case cases[] = {
      // Started Wednesday, three working days before Monday.
      {"started", StatusOn::Current, false, jan(3), none, 5, jan(8), &five, 2, 5},
      {"not below zero", StatusOn::Current, false, jan(3), none, 2, jan(8), &five, 0, 2},
      {"calendar days", StatusOn::Current, false, jan(3), none, 7, jan(8), nullptr, 2, 7},
      {"master ignores", StatusOn::Master, false, jan(3), none, 5, jan(8), &five, 5, 5},
      {"master with data date", StatusOn::Master, true, jan(3), none, 5, jan(8), &five, 2, 5},
      {"schedule date before start", StatusOn::Current, false, jan(10), none, 5, jan(8), &five, 5, 5},
      {"finished Thursday", StatusOn::Current, false, jan(2), jan(5), 8, jan(10), &five, 2, 5},
      {"negative lag of a started predecessor", StatusOn::Current, false, jan(8), none, -2, jan(8), &five, 0, -2},
      // A zero lag has nothing to use up.
      {"zero lag of a finished predecessor", StatusOn::Current, false, jan(2), jan(5), 0, jan(10), &five, 0, 0},
      {"zero lag in calendar days", StatusOn::Current, false, jan(2), jan(5), 0, jan(10), nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SchedulingOptions options;
    options.statusOn = c.status;
    options.useDataDate = c.dataDate;
    Activity predecessor("P", &net.storepoint());
    predecessor.setActualStart(c.actualStart);
    // A default ptime is not-a-date-time and therefore special, so these rows leave the
    // predecessor unfinished.
    if (!c.actualNext.is_special()) {
      predecessor.setActualNextDate(c.actualNext);
    }
    const ReducedLags lags = reduce_lags(days(c.lag), predecessor, options, c.scheduleDate, c.calendar);
    EXPECT_EQ(lags.startSide, days(c.startSide));
    EXPECT_EQ(lags.finishSide, days(c.finishSide));
    // A run's view of the calendar, as the scheduler counts, agrees.
    std::optional<ScheduleCalendar> view;
    if (c.calendar) {
      view.emplace(*c.calendar);
    }
    // The second overload takes the progress as plain values and must agree with the one reading
    // the activity. An empty view becomes a null pointer, which again means calendar days.
    const PredecessorProgress progress{predecessor.isStarted(), predecessor.isFinished(), predecessor.actualStart(),
                                       predecessor.actualNext()};
    EXPECT_EQ(reduce_lags(days(c.lag), progress, options, c.scheduleDate, view ? &*view : nullptr), lags);
  }
}

TEST_F(LagsTest, FinishMilestonesUseUpLagsOnceFinished) {
  SchedulingOptions options;
  Activity milestone("M", &net.storepoint());
  milestone.setType(ActivityType::FinishMilestone);
  EXPECT_EQ(reduce_lags(days(4), milestone, options, jan(8), &five), (ReducedLags{days(4), days(4)}));
  // The test sets no actual start, yet both sides shrink: three working days from Wednesday the
  // 3rd to Monday the 8th leave 4 - 3 = 1.
  milestone.setActualNext(jan(3));
  ASSERT_TRUE(milestone.isFinished());
  EXPECT_EQ(reduce_lags(days(4), milestone, options, jan(8), &five), (ReducedLags{days(1), days(1)}));
}

} // namespace
} // namespace tvx::schedule_testing
