/*
 * Tests the arithmetic behind scrolling and zooming a chart: rows in view, anchoring, wheel steps,
 * scroll durations, target positions and the fitting of a time span. Row tests share a model of
 * equal rows 20 high, so row i starts at 20 * i and expected values can be worked out by hand. The
 * other tests pass plain numbers or times.
 */
#include "tvx/app/chart/chart_scrolling.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/render/gantt/gantt_model.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace tvx::app;

// Rows of 20 logical pixels, each with a line of its own.
tvx::render::GanttModel rows_of_twenty(std::size_t count) {
  tvx::render::GanttModel model;
  for (std::size_t i = 0; i < count; ++i) {
    tvx::render::GanttActivityRow row;
    row.top = 20.0 * static_cast<double>(i);
    row.bottom = row.top + 20.0;
    model.rows.emplace_back(std::move(row));
    model.visibleRows.push_back(i);
  }
  return model;
}

TEST(ChartScrolling, VisibleRowsAreThoseReachingIntoTheView) {
  const tvx::render::GanttModel model = rows_of_twenty(100);
  EXPECT_EQ(visible_row_range(model, 0, 100), (std::pair<std::size_t, std::size_t>{0, 5}));
  // The range is half-open. The view from 30 to 130 cuts row 1 (20 to 40) and row 6 (120 to 140),
  // which gives 1 and 7.
  EXPECT_EQ(visible_row_range(model, 30, 100), (std::pair<std::size_t, std::size_t>{1, 7}));
  EXPECT_EQ(visible_row_range(model, 1990, 100), (std::pair<std::size_t, std::size_t>{99, 100}));
  EXPECT_EQ(visible_row_range(tvx::render::GanttModel{}, 0, 100), (std::pair<std::size_t, std::size_t>{0, 0}));
  // A position past the end falls back to the last row, 99, whose top is 1980.
  EXPECT_DOUBLE_EQ(row_top_at(model, 500), 1980);
}

TEST(ChartScrolling, AnAnchoredRowKeepsItsHeightInTheViewAsNearAsTheRowTopsAllow) {
  const tvx::render::GanttModel model = rows_of_twenty(100);
  struct Case {
    std::size_t position;
    double height;
    std::size_t first;
  };
  // Row 50 starts at 1000. A height of 110 asks for 890, and the next row top is 900, row 45. At
  // 119.99999 the target of 880.00001 still counts as row 44, so tiny rounding errors do not skip
  // a row. Negative heights act as 0, and positions past the end use row 99.
  for (const Case& c : {Case{50, 0, 50}, Case{50, 100, 45}, Case{50, 110, 45}, Case{50, 119.99999, 44},
                        Case{3, 200, 0}, Case{50, -40, 50}, Case{500, 0, 99}}) {
    SCOPED_TRACE(testing::Message() << c.position << " at " << c.height);
    EXPECT_EQ(anchored_row_position(model, c.position, c.height), c.first);
  }
  EXPECT_EQ(anchored_row_position(tvx::render::GanttModel{}, 5, 0), 0u);
}

TEST(ChartScrolling, OneWheelNotchMovesSixRowsAndSmallRotationsGather) {
  // The remainder is carried from call to call: two rotations of 60 give no step and then one step
  // of 120.
  int remainder = 0;
  EXPECT_EQ(wheel_steps(remainder, -120, 120), -1);
  // One notch of 3 lines gives 6 rows with the flag set and 3 without. A line count of -1 moves by
  // pages instead: 2 steps of 40 give -80, not doubled.
  EXPECT_EQ(wheel_thumb_delta(-1, 3, 40, true), 6);
  EXPECT_EQ(wheel_thumb_delta(-1, 3, 40, false), 3);
  EXPECT_EQ(wheel_thumb_delta(2, -1, 40, true), -80);
  EXPECT_EQ(wheel_steps(remainder, 60, 120), 0);
  EXPECT_EQ(remainder, 60);
  EXPECT_EQ(wheel_steps(remainder, 60, 120), 1);
  EXPECT_EQ(remainder, 0);
}

TEST(ChartScrolling, ScrollDurationsGrowWithTheDistanceWithinBounds) {
  EXPECT_EQ(scroll_duration_ms(10000), 1500);
  // The sign is ignored; results stay between 400 and 1500.
  EXPECT_EQ(scroll_duration_ms(-1000), 510);
  EXPECT_EQ(scroll_duration_ms(3), 400);
  EXPECT_EQ(scroll_duration_ms(1e9), 1500);
}

TEST(ChartScrolling, ScrollToARowByMode) {
  const tvx::render::GanttModel model = rows_of_twenty(100);
  struct Case {
    std::size_t row;
    std::size_t thumb;
    int mode;
    std::size_t position;
  };
  // A view 200 high shows 10 rows.
  const Case cases[] = {
      {50, 0, 0, 46},  // centred: the first row below 1000 - 100
      {5, 10, 1, 5},   // above the view
      {5, 10, 2, 2},   // above, with a margin of 3
      {1, 10, 2, 0},   // the margin stops at the first row
      {15, 10, 1, 10}, // inside the view: no change
      {40, 10, 1, 31}, // below: its bottom reaches the view's bottom
      {40, 10, 2, 34},
      {99, 10, 2, 93}, // the last row 3 rows above the bottom
  };
  // For row 40 in mode 1 the bottom is 820, and 820 - 200 = 620 is the top of row 31. Mode 2 adds
  // its margin of 3 rows and gives 34.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(scroll_row_position(model, c.row, c.thumb, 200, c.mode), c.position);
  }
}

TEST(ChartScrolling, ScrollToBarsByMode) {
  // The view holds 50 days. Mode 0 centres the bars: 110 - 25 = 85. Mode 1 puts day 120 at the
  // right edge, 70, and mode 2 adds 3 days of margin. Bars left of the view get that margin on the
  // left: 10 - 3 = 7.
  EXPECT_EQ(scroll_day_position(100, 120, 0, 50, 0), 85);
  EXPECT_EQ(scroll_day_position(100, 120, 0, 50, 1), 70);
  EXPECT_EQ(scroll_day_position(100, 120, 0, 50, 2), 73);
  EXPECT_EQ(scroll_day_position(10, 20, 100, 50, 2), 7);
  // Bars partly in view stay where they are.
  EXPECT_EQ(scroll_day_position(90, 120, 100, 50, 1), 100);
}

TEST(ChartScrolling, FitsATimeSpanIntoTheDiagram) {
  const TimeSpanFit hundred = fit_time_span(200, 300, 1000, 0.05);
  EXPECT_NEAR(hundred.dayWidth, 1000 * 0.95 / (100 * 1.05), 1e-9);
  EXPECT_NEAR(hundred.dayWidth, 9.05, 0.01);
  // The margin is 5 percent of the 100 days, so the view starts 5 days before 200.
  EXPECT_EQ(hundred.firstDay, 195);
  // A milestone counts as one day; the width stops at 100 per day.
  const TimeSpanFit milestone = fit_time_span(200, 200, 1000, 0.05);
  EXPECT_DOUBLE_EQ(milestone.dayWidth, 100);
  EXPECT_EQ(milestone.firstDay, 200);
  // Near the origin the margin shrinks so the view never starts before it;
  // a span before the origin gets no margin.
  EXPECT_NEAR(fit_time_span(2, 102, 1000, 0.05).dayWidth, 1000 * 0.98 / (100 * 1.02), 1e-9);
  const TimeSpanFit before = fit_time_span(-50, 50, 1000, 0.05);
  EXPECT_DOUBLE_EQ(before.dayWidth, 10);
  EXPECT_EQ(before.firstDay, 0);
  // The plain quotient would be about 0.001 per day; the width is held at 0.1.
  EXPECT_DOUBLE_EQ(fit_time_span(0, 1000000, 1000, 0.05).dayWidth, 0.1);
}

TEST(ChartScrolling, WholeDaysBetweenTimesTruncateAndNeedDates) {
  const tvx::DateTime origin(tvx::Date(2026, 1, 1));
  // 47 hours are one full day and 23 hours. Truncation goes towards zero, so the negative case
  // gives -1 and not -2; an unset time on either side gives 0.
  EXPECT_EQ(whole_days_between(origin, origin + boost::posix_time::hours(47)), 1);
  EXPECT_EQ(whole_days_between(origin, origin - boost::posix_time::hours(47)), -1);
  EXPECT_EQ(whole_days_between(origin, tvx::DateTime()), 0);
  EXPECT_EQ(whole_days_between(tvx::DateTime(), origin), 0);
}

TEST(ChartScrolling, BarsTimeSpanRunsFromTheEarliestStartToTheLatestFinish) {
  const tvx::Activity a("A", nullptr);
  const tvx::Activity b("B", nullptr);
  const tvx::Activity noBars("C", nullptr);
  const tvx::DateTime day(tvx::Date(2026, 3, 2));
  // Extents are (finish, start), as the models give them.
  const std::map<const tvx::Activity*, std::pair<tvx::DateTime, tvx::DateTime>> extents{
      {&a, {day + boost::gregorian::days(5), day}},
      {&b, {day + boost::gregorian::days(9), day + boost::gregorian::days(2)}}};
  const auto extentOf = [&](const tvx::Activity& activity) -> std::optional<std::pair<tvx::DateTime, tvx::DateTime>> {
    const auto found = extents.find(&activity);
    return found != extents.end() ? std::optional(found->second) : std::nullopt;
  };
  // The list starts with B, so the earliest start has to be found in a later entry. Null pointers
  // and activities without an extent are skipped. The start comes from A and the finish, day 9,
  // from B; the result is (start, finish), the reverse of the extents' order.
  const tvx::Activity* all[] = {&b, nullptr, &noBars, &a};
  const auto span = bars_time_span(all, extentOf);
  ASSERT_TRUE(span);
  EXPECT_EQ(span->first, day);
  EXPECT_EQ(span->second, day + boost::gregorian::days(9));
  const tvx::Activity* none[] = {nullptr, &noBars};
  EXPECT_FALSE(bars_time_span(none, extentOf));
  EXPECT_FALSE(bars_time_span({}, extentOf));
}

} // namespace
