/*
 * Checks the shading of non-working days behind the gantt bars, in both of its forms. The common
 * form shades the days that all given calendars have off, over the full height of the pane; the
 * other walks the rows of the model and shades each comparison slot by the calendar of its
 * activity. Both push a path of rectangles into the render pack, and the tests read it back as
 * text or as coordinates. The fixtures fix the clock and start the time scale on a Monday, so
 * weekends fall on days 5, 6, 12 and 13.
 */
#include "tvx/render/diagram/nonworking_shading.hpp"

#include "scene_testing/display_list_dump.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::render {
namespace {

using tvx::testing::at;

using render::testing::dump_commands;

// The x of every rectangle of the shading path.
std::vector<double> shaded_xs(const CommandList& list) {
  std::vector<double> xs;
  for (const DrawCommand& command : list) {
    if (const auto* path = std::get_if<DrawPath>(&command)) {
      for (const PathElement& element : path->elements) {
        // An element that is not a rectangle makes std::get throw, so a change in how the shading
        // is built does not pass unnoticed.
        xs.push_back(std::get<PathRectangle>(element).rect.x);
      }
    }
  }
  return xs;
}

// A project whose current storepoint holds the three default calendars
// ("5 Day": Saturday and Sunday off, "6 Day": Sunday off, "7 Day"). The time
// scale starts on Monday 2024-03-04.
class ShadingTest : public ::testing::Test {
protected:
  ShadingTest() : clock(boost::gregorian::date(2024, 3, 4)), layout(generate_uuid(), "Gantt") {
    storepoint = project.createStorepoint("Current", true);
    for (const auto& calendar : storepoint->calendars()) {
      calendars.push_back(calendar.get());
    }
    pack.clear();
  }

  // Takes the first calendar whose name contains the text, so "5" is enough to find "5 Day". Gives
  // null when none matches.
  const Calendar* calendar(std::string_view name) const {
    for (const Calendar* c : calendars) {
      if (c->name().find(name) != std::string::npos) {
        return c;
      }
    }
    return nullptr;
  }

  // Declared before the project so that the fixed date is in force while the project is built and
  // until it is gone.
  tvx::testing::ScopedFixedClock clock;
  Project project;
  Storepoint* storepoint = nullptr;
  // Borrowed pointers: the calendars belong to the storepoint and must not be used after it.
  std::vector<const Calendar*> calendars;
  GanttLayout layout;
  RenderPack pack;
  // At 10 px a day the 140 px show 14 days, which is two whole weeks from the Monday.
  const Pane pane{"gantt_diagram", {10, 20, 140, 100}, {0, 0}};
};

// Saturday is worked in the second calendar and drops out. The rectangles run from y -1 to 101 in
// a pane 100 px high, so the clip cuts off their top and bottom outlines and only the vertical
// ones show.
TEST_F(ShadingTest, CommonDaysAreThoseOffInEveryCalendar) {
  const TimeScale scale{at(2024, 3, 4), 10};
  const std::vector<const Calendar*> both{calendar("5"), calendar("6")};
  ASSERT_NE(both[0], nullptr);
  ASSERT_NE(both[1], nullptr);
  common_nonworking_days(both, project, layout.timescaling(), scale, pane, pack);
  // Sundays 10 and 17 March only (days 6 and 13).
  EXPECT_EQ(dump_commands(pack.rootList()),
            "BeginClip (10, 20, 140, 100) \"common_nonworking_days_clipping\"\n"
            "BeginTranslate (10, 20) \"common_nonworking_days_translation\"\n"
            "Path [rect (60, -1, 10, 102); rect (130, -1, 10, 102)] pen(rgba(0.902, 0.902, 0.902, 1), 1, style 0, "
            "aa 0) solid(rgba(0.973, 0.973, 0.973, 1))\n"
            "EndTranslate \"common_nonworking_days_translation\"\n"
            "EndClip \"common_nonworking_days_clipping\"\n");

  pack.clear();
  // With no calendars there is no common day off: the path is still pushed, but it is empty and
  // does not cover every day.
  common_nonworking_days({}, project, layout.timescaling(), scale, pane, pack);
  EXPECT_NE(dump_commands(pack.rootList()).find("Path [] "), std::string::npos);
}

TEST_F(ShadingTest, CommonShadingFadesInBetweenFiveAndSevenAndAHalfPixelsADay) {
  Timescaling timescaling;
  timescaling.non_work_background_color = Color{0.5f, 0.0f, 1.0f, 1.0f};
  timescaling.non_work_border_color = Color{0.0f, 0.0f, 0.0f, 0.5f};
  const std::vector<const Calendar*> weekend{calendar("5")};
  struct Case {
    double pixelsPerDay;
    const char* colours; // empty: nothing pushed
  };
  // The strength is (pixels - 5) / 2.5, mixed with opaque white. At 6.25 it is one half, so the
  // background (0.5, 0, 1) becomes (0.75, 0.5, 1) and the border's alpha 0.5 becomes 0.75. At 5
  // not even the clip is pushed.
  const Case cases[] = {
      {5, ""},
      {6.25, "pen(rgba(0.5, 0.5, 0.5, 0.75), 1, style 0, aa 0) solid(rgba(0.75, 0.5, 1, 1))"},
      {7.5, "pen(rgba(0, 0, 0, 0.5), 1, style 0, aa 0) solid(rgba(0.5, 0, 1, 1))"},
  };
  for (const Case& c : cases) {
    pack.clear();
    common_nonworking_days(weekend, project, timescaling, TimeScale{at(2024, 3, 4), c.pixelsPerDay}, pane, pack);
    const std::string dump = dump_commands(pack.rootList());
    if (std::string(c.colours).empty()) {
      EXPECT_EQ(dump, "") << c.pixelsPerDay;
    } else {
      // Looks for the colours alone, because the rectangles move with the scale from case to case.
      EXPECT_NE(dump.find(c.colours), std::string::npos) << c.pixelsPerDay << "\n" << dump;
    }
  }
}

TEST_F(ShadingTest, HourlyProjectsShadeEachNonWorkingRunOnce) {
  // The unit decides how days off are grouped: by hours, Saturday and Sunday form one run from x
  // 50 to 70.
  project.setBaseUnit(BaseUnit::Hours);
  const std::vector<const Calendar*> weekend{calendar("5")};
  common_nonworking_days(weekend, project, layout.timescaling(), TimeScale{at(2024, 3, 4), 10}, pane, pack);
  // Each weekend, 48 hours from Saturday: one rectangle two days wide.
  const std::string dump = dump_commands(pack.rootList());
  EXPECT_NE(dump.find("Path [rect (50, -1, 20, 102); rect (120, -1, 20, 102)]"), std::string::npos) << dump;
}

// Rows of 20 px from y 0; the layout compares the current storepoint with a
// second one that holds only the first activity.
class ActivityShadingTest : public ShadingTest {
protected:
  ActivityShadingTest() {
    layout.setStorepoint(storepoint);
    other = project.createStorepoint("Other", true);
    for (int i = 0; i < 8; ++i) {
      Activity* a = storepoint->createActivity(Activity("A" + std::to_string(i), storepoint));
      activities.push_back(a);
      GanttActivityRow row;
      row.activity = a;
      row.top = i * 20.0;
      row.bottom = row.top + 20.0;
      model.rows.emplace_back(row);
    }
    // Reuses the uuid of the first activity, which is what links the two storepoints. The other
    // seven rows have no counterpart there.
    other->createActivity(Activity("A0", activities[0]->getUuid(), other));
    // Two comparisons split each row of 20 px into two slots of 10 px, the current storepoint
    // above and the other below.
    std::vector<Comparison> comparisons(2);
    comparisons[0].storepoint = storepoint->getUuid();
    comparisons[1].storepoint = other->getUuid();
    layout.setComparisons(comparisons);
  }

  Storepoint* other = nullptr;
  std::vector<Activity*> activities;
  GanttModel model;
};

TEST_F(ActivityShadingTest, EachComparisonSlotShadesItsOwnActivitysCalendar) {
  // The view ends at y 30, in the middle of row 1, which covers 20 to 40.
  const Pane top{"gantt_diagram", {0, 0, 140, 30}, {0, 0}};
  activity_nonworking_days(model, project, layout, TimeScale{at(2024, 3, 4), 10}, top, pack);
  const std::string dump = dump_commands(pack.rootList());
  // Rows 0 and 1 meet the view; row 0's second slot shows its compared
  // activity, row 1's stays empty. Weekend days 5, 6, 12 and 13.
  EXPECT_NE(dump.find("Path [rect (50, 0, 10, 10); rect (60, 0, 10, 10); rect (120, 0, 10, 10); "
                      "rect (130, 0, 10, 10); rect (50, 10, 10, 10); rect (60, 10, 10, 10); rect (120, 10, 10, 10); "
                      "rect (130, 10, 10, 10); rect (50, 20, 10, 10); rect (60, 20, 10, 10); "
                      "rect (120, 20, 10, 10); rect (130, 20, 10, 10)]"),
            std::string::npos)
      << dump;
  // Row 1's second slot would start at y 30, but its activity does not exist in the other
  // storepoint.
  EXPECT_EQ(dump.find("rect (50, 30,"), std::string::npos);
}

TEST_F(ActivityShadingTest, NothingIsPushedWhenSharedOrTooNarrow) {
  layout.timescaling().non_work_mode = Timescaling::NonWorkMode::Shared;
  activity_nonworking_days(model, project, layout, TimeScale{at(2024, 3, 4), 10}, pane, pack);
  EXPECT_EQ(dump_commands(pack.rootList()), "");
  // Back in the per-activity mode, so the narrow scale is now the only reason to push nothing. At
  // 10 px a day the same rows are shaded, at 7.5 they are not.
  layout.timescaling().non_work_mode = Timescaling::NonWorkMode::PerActivity;
  activity_nonworking_days(model, project, layout, TimeScale{at(2024, 3, 4), 7.5}, pane, pack);
  EXPECT_EQ(dump_commands(pack.rootList()), "");
}

TEST_F(ActivityShadingTest, RowsAboveAreSkippedAndTheWalkStopsBelowTheView) {
  // Scrolled down by 50 px, so the view begins inside row 2. That row's first slot, 40 to 50, is
  // still shaded because the row is taken as a whole.
  const Pane middle{"gantt_diagram", {0, 0, 140, 40}, {0, 50}};
  activity_nonworking_days(model, project, layout, TimeScale{at(2024, 3, 4), 10}, middle, pack);
  std::vector<double> tops;
  for (const DrawCommand& command : pack.rootList()) {
    if (const auto* path = std::get_if<DrawPath>(&command)) {
      for (const PathElement& element : path->elements) {
        const double y = std::get<PathRectangle>(element).rect.y;
        // The four weekend days of a slot share one y and come one after another, so noting each
        // change of y gives one entry per slot.
        if (tops.empty() || tops.back() != y) {
          tops.push_back(y);
        }
      }
    }
  }
  // Rows 2, 3 and 4 (tops 40, 60, 80) meet y 50..90; only their first slots
  // have an activity.
  EXPECT_EQ(tops, (std::vector<double>{40, 60, 80}));
  // Three slots with four weekend days each.
  EXPECT_EQ(shaded_xs(pack.rootList()).size(), 12u);
}

} // namespace
} // namespace tvx::render
