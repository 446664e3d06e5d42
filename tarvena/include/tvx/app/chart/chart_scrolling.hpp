#pragma once

// The arithmetic of scrolling a chart: rows of a Gantt chart in view,
// wheel steps, scroll targets and durations, and the fit of a time span
// into the diagram. Rows are counted in display order (the model's lines of
// their own); lengths are logical pixels, days whole days from the
// timescale's origin.

#include "tvx/core/time/span.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace tvx {
class Activity;
}

namespace tvx::render {
class GanttModel;
}

namespace tvx::app {

// Animation durations are given in milliseconds and run in nanoseconds.
inline constexpr std::int64_t chart_ns_per_ms = 1'000'000;
// Lengths and zooms closer than this count as unchanged.
inline constexpr double chart_value_epsilon = 0.0001;

// The whole days from one time to another (truncated towards zero); 0 when
// either is not a date.
std::int64_t whole_days_between(const DateTime& from, const DateTime& to);

// [first, end) of the lines reaching into a view `height` high scrolled
// down by `offset`: first counts the leading lines ending at or above the
// offset, end those starting above its bottom.
std::pair<std::size_t, std::size_t> visible_row_range(const render::GanttModel& model, double offset, double height);

// The top of the line at the position (at most the last line); 0 without
// lines.
double row_top_at(const render::GanttModel& model, std::size_t position);

// The position of the first line whose top lies below y (the count of
// lines when none does).
std::size_t first_row_below(const render::GanttModel& model, double y);

// The activity's line in display order; nothing when the model shows no
// line of it.
std::optional<std::size_t> visible_position_of(const render::GanttModel& model, const Activity* activity);

// The first line to show so that the line at `position` lies `height`
// below the view's top, or a little less where no line starts exactly
// there; never past that line itself.
std::size_t anchored_row_position(const render::GanttModel& model, std::size_t position, double height);

// Whole wheel steps in the rotation gathered so far; the rest stays in the
// remainder. A delta of 0 gives no steps.
int wheel_steps(int& remainder, int rotation, int delta);

// How far a scroll bar's thumb moves for the steps: whole pages (lines per
// action -1) move by the thumb size, otherwise by the lines per action,
// doubled for the vertical wheel. A positive step moves towards the start.
int wheel_thumb_delta(int steps, int linesPerAction, int thumbSize, bool vertical);

// An animated scroll over the distance: 400 ms plus 1100 ms per 10,000
// logical pixels, within 400 to 1500 ms.
std::int64_t scroll_duration_ms(double distance);

// Where a scroll to an activity's line puts the vertical thumb. Mode 0
// centres the line; modes 1 and 2 bring it into view, mode 2 with a margin
// of 3 lines; `thumb` is the thumb's position, `height` the diagram's.
std::size_t scroll_row_position(const render::GanttModel& model, std::size_t row, std::size_t thumb, double height,
                                int mode);

// Where a scroll to bars from day s to day f puts the horizontal thumb
// (left day L, `thumbSize` days in view). Modes 1 and 2 move only when the
// bars lie wholly outside the view, mode 2 with a margin of 3 days.
std::int64_t scroll_day_position(std::int64_t s, std::int64_t f, std::int64_t left, std::int64_t thumbSize, int mode);

// The day width and first day that fit days s to e into a diagram `width`
// wide with a margin fraction on both sides. A span under a day counts as
// one day, the margin is kept within 0 to the one asked (never past the
// origin) and the width within 0.1 to 100 per day.
struct TimeSpanFit {
  double dayWidth = 0.0;
  std::int64_t firstDay = 0;
};
TimeSpanFit fit_time_span(std::int64_t s, std::int64_t e, double width, double margin);

// From the earliest start to the latest finish of the activities' bars;
// `extentOf` gives an activity's (finish, start), or nothing for one
// without bars, which is skipped as a null entry is. Nothing when no
// activity has bars.
template <typename ExtentOf>
std::optional<std::pair<DateTime, DateTime>> bars_time_span(std::span<const Activity* const> activities,
                                                            ExtentOf&& extentOf) {
  std::optional<std::pair<DateTime, DateTime>> span;
  for (const Activity* activity : activities) {
    if (activity == nullptr) {
      continue;
    }
    if (const std::optional<std::pair<DateTime, DateTime>> extent = extentOf(*activity)) {
      span = span ? std::pair{std::min(span->first, extent->second), std::max(span->second, extent->first)}
                  : std::pair{extent->second, extent->first};
    }
  }
  return span;
}

} // namespace tvx::app
