/*
 * Checks that each of the two shared calendars is one object however often it is asked for, and
 * that with no non-work rules a weekend day counts as working.
 */
#include "tvx/core/calendar/program_calendars.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <gtest/gtest.h>

namespace tvx {
namespace {

namespace gr = boost::gregorian;

TEST(ProgramCalendars, BlankAndSevenDayCalendarsAreSharedAndAlwaysWork) {
  EXPECT_EQ(blank_calendar().name(), "<blank>");
  EXPECT_EQ(seven_day_calendar().name(), "7 day calendar");
  EXPECT_EQ(&blank_calendar(), &blank_calendar());
  EXPECT_EQ(&seven_day_calendar(), &seven_day_calendar());
  EXPECT_NE(&blank_calendar(), &seven_day_calendar());
  for (Calendar* calendar : {&blank_calendar(), &seven_day_calendar()}) {
    EXPECT_TRUE(calendar->nonWork().empty());
    const DateTime saturday(gr::date(2023, 10, 7));
    // 7 October 2023 is a Saturday, so landing on Sunday the 8th shows that no weekend is skipped.
    EXPECT_EQ(calendar->addWorkingTime(saturday, BaseSpan{1, BaseUnit::Days}), DateTime(gr::date(2023, 10, 8)));
  }
}

} // namespace
} // namespace tvx
