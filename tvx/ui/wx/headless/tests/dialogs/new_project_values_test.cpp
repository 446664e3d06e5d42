/*
 * Checks that create_new_project fills an empty project from the values of a dialog. The table
 * test follows title, description, calendars and dates into the one storepoint that results, with
 * the clock held fixed. The second test looks at the first layout and the filters that come with
 * the new project.
 */
#include "tvx/ui/wx/dialogs/new_project_values.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

using boost::gregorian::date;

TEST(CreateNewProjectTest, BuildsThePlannedStorepointFromTheValues) {
  // The time of day is set on purpose: a project without a chosen date must start at midnight of
  // 11 June 2025, not at 15:40.
  tvx::testing::ScopedFixedClock clock(tvx::testing::at(2025, 6, 11, 15, 40));
  struct Case {
    const char* name;
    NewProjectValues values;
    const char* title;
    const char* defaultCalendar;
    DateTime start;
  };
  // Calendar names match exactly, so "5 day" is unknown and falls back to "5 Day". A
  // default-constructed date is not a date and stands for today. Spaces around a title are kept.
  const Case cases[] = {
      {"untouched", {"", "", "5 Day", date(2025, 6, 11)}, "New Project", "5 Day", tvx::testing::at(2025, 6, 11)},
      {"7 Day", {"Bridge", "North span", "7 Day", date(2025, 6, 11)}, "Bridge", "7 Day", tvx::testing::at(2025, 6, 11)},
      {"past date", {" Spaced ", "", "6 Day", date(1999, 2, 3)}, " Spaced ", "6 Day", tvx::testing::at(1999, 2, 3)},
      {"no date", {"", "", "5 Day", date()}, "New Project", "5 Day", tvx::testing::at(2025, 6, 11)},
      {"unknown calendar", {"", "", "5 day", date(2030, 1, 1)}, "New Project", "5 Day", tvx::testing::at(2030, 1, 1)},
  };
  for (const Case& test : cases) {
    // A new project for each row, as the checks below count exactly one storepoint in it.
    Project project;
    Storepoint* storepoint = create_new_project(project, test.values);
    ASSERT_NE(storepoint, nullptr) << test.name;
    EXPECT_EQ(project.title(), test.title) << test.name;
    EXPECT_EQ(project.description(), test.values.description) << test.name;
    ASSERT_EQ(project.storepoints().size(), 1u) << test.name;
    EXPECT_EQ(storepoint->getName(), "Planned") << test.name;
    ASSERT_EQ(storepoint->calendars().size(), 3u) << test.name;
    // All three calendars are created in the order of new_project_calendar_names whichever one is
    // chosen. The choice affects the default calendar alone.
    for (std::size_t index = 0; index < 3; ++index) {
      EXPECT_EQ(storepoint->calendars()[index]->name(), new_project_calendar_names[index]) << test.name;
    }
    ASSERT_NE(storepoint->getDefaultCalendar(), nullptr) << test.name;
    EXPECT_EQ(storepoint->getDefaultCalendar()->name(), test.defaultCalendar) << test.name;
    EXPECT_EQ(storepoint->getStartDate(), test.start) << test.name;
    // Start date and data date begin as the same moment.
    EXPECT_EQ(storepoint->getDataDate(), test.start) << test.name;
    EXPECT_EQ(storepoint->activities().size(), 1u) << test.name;
  }
}

TEST(CreateNewProjectTest, TheFirstLayoutColoursItsBarsByTheColorCode) {
  Project project;
  Storepoint* storepoint = create_new_project(project, NewProjectValues{});
  ASSERT_NE(storepoint, nullptr);
  // The code is looked up by name because its UUID is not known beforehand. The layout refers to
  // it by UUID, so the two are compared that way below.
  const ActivityCode* color = nullptr;
  for (const ActivityCode& code : storepoint->activityCodes()) {
    if (code.name() == "Color") {
      color = &code;
    }
  }
  ASSERT_NE(color, nullptr);
  ASSERT_FALSE(project.layouts().empty());
  const Timescaling* timescaling = get_timescaling(*project.layouts().front());
  ASSERT_NE(timescaling, nullptr);
  EXPECT_EQ(timescaling->color_bars_by_code, color->uuid());
  EXPECT_FALSE(project.filters().empty());
}

} // namespace
} // namespace tvx::ui::wx
