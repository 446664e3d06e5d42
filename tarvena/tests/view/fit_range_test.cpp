/*
 * Checks the time range used for fitting a chart: where it ends, whether it can be used, and which
 * project finish it is based on. The first test works on plain times, the second on a storepoint
 * that gains first an activity and then a stored finish date.
 */
#include "tvx/app/view/fit_range.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

namespace {

using boost::posix_time::time_from_string;
using tvx::DateTime;

TEST(FitRange, TheRangeEndsAtMidnightOfTheDayAfterTheLastInstant) {
  struct Case {
    const char* finish;
    const char* end;
  };
  // Only a finish in the last microsecond of a day moves on to the next midnight, across the
  // year's end too; 17:00 goes back to the midnight that opens its own day.
  const Case cases[] = {
      {"2026-03-10 23:59:59.999999", "2026-03-11 00:00:00"},
      {"2026-03-10 17:00:00", "2026-03-10 00:00:00"},
      {"2026-03-10 00:00:00", "2026-03-10 00:00:00"},
      {"2026-12-31 23:59:59.999999", "2027-01-01 00:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tvx::app::fit_range_end(time_from_string(c.finish)), time_from_string(c.end)) << c.finish;
  }
  EXPECT_TRUE(tvx::app::fit_range_end(DateTime(boost::posix_time::not_a_date_time)).is_not_a_date_time());
  EXPECT_FALSE(tvx::app::fit_range_usable(time_from_string("2026-03-10 00:00:00"),
                                          DateTime(boost::posix_time::not_a_date_time)));
  EXPECT_FALSE(tvx::app::fit_range_usable(time_from_string("2026-03-10 00:00:00"),
                                          DateTime(boost::posix_time::pos_infin)));
  EXPECT_TRUE(tvx::app::fit_range_usable(time_from_string("2026-03-10 00:00:00"),
                                         time_from_string("2026-03-12 00:00:00")));
}

TEST(FitRange, TheStoredFinishComesBeforeTheActivitiesFinish) {
  tvx::Project project;
  tvx::Storepoint* storepoint = project.createStorepoint("Planned", true);
  // No stored finish and no activity: no project finish.
  EXPECT_TRUE(tvx::app::fit_project_finish(*storepoint).is_not_a_date_time());
  tvx::Activity activity("A10", storepoint);
  tvx::Activity* created = storepoint->createActivity(std::move(activity));
  ASSERT_NE(created, nullptr);
  // Read before a finish date is stored, so it is the finish that comes from the activity.
  const DateTime latest = storepoint->projectFinish();
  EXPECT_EQ(tvx::app::fit_project_finish(*storepoint), latest);
  // Once a date is stored, the same call returns it unchanged.
  storepoint->setFinishDate(time_from_string("2020-01-05 00:00:00"));
  EXPECT_EQ(tvx::app::fit_project_finish(*storepoint), time_from_string("2020-01-05 00:00:00"));
}

} // namespace
