/*
 * Does the arithmetic behind chart scrolling, free of any window. Vertical positions index
 * visibleRows, whose entries in turn index rows, and the searches are binary, so the visible rows
 * must be in ascending order from top to bottom. Horizontal positions count whole days. Wheel
 * handling splits into turning rotation into steps and steps into a thumb movement.
 */
#include "tvx/app/chart/chart_scrolling.hpp"

#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/timescale/timescale.hpp"

#include <algorithm>
#include <cmath>

namespace tvx::app {
namespace {

const render::GanttRow& scrolling_line(const render::GanttModel& model, std::size_t position) {
  return model.rows[model.visibleRows[position]];
}

constexpr int scroll_margin_rows = 3;
constexpr std::int64_t scroll_margin_days = 3;

} // namespace

// Truncates toward zero: 47 hours give 1 day and -30 hours give -1. Special values such as
// not-a-date have no usable difference and give 0.
std::int64_t whole_days_between(const DateTime& from, const DateTime& to) {
  if (from.is_special() || to.is_special()) {
    return 0;
  }
  return (to - from).hours() / 24;
}

// Half-open range of positions that touch the view. With rows 20 high, offset 30 and height 40,
// the result is {1, 4}: row 0 ends at 20, and row 4 starts at 80, past the lower edge at 70.
std::pair<std::size_t, std::size_t> visible_row_range(const render::GanttModel& model, double offset, double height) {
  const std::vector<std::size_t>& lines = model.visibleRows;
  const auto first = std::partition_point(lines.begin(), lines.end(), [&](std::size_t row) {
    return render::span_end(model.rows[row]) <= offset;
  });
  const auto end = std::partition_point(lines.begin(), lines.end(), [&](std::size_t row) {
    return render::span_begin(model.rows[row]) < offset + height;
  });
  return {static_cast<std::size_t>(first - lines.begin()), static_cast<std::size_t>(end - lines.begin())};
}

double row_top_at(const render::GanttModel& model, std::size_t position) {
  if (model.visibleRows.empty()) {
    return 0.0;
  }
  return render::span_begin(scrolling_line(model, std::min(position, model.visibleRows.size() - 1)));
}

// Equals the number of rows whose top is at or above y, so it can be one past the last position;
// scroll_row_position clamps it for that reason.
std::size_t first_row_below(const render::GanttModel& model, double y) {
  const std::vector<std::size_t>& lines = model.visibleRows;
  const auto found = std::partition_point(lines.begin(), lines.end(), [&](std::size_t row) {
    return render::span_begin(model.rows[row]) <= y;
  });
  return static_cast<std::size_t>(found - lines.begin());
}

std::optional<std::size_t> visible_position_of(const render::GanttModel& model, const Activity* activity) {
  const auto found = model.activityRows.find(activity);
  if (found == model.activityRows.end()) {
    return std::nullopt;
  }
  const std::vector<std::size_t>& lines = model.visibleRows;
  const auto line = std::lower_bound(lines.begin(), lines.end(), found->second);
  // lower_bound stops at the next larger row when the wanted one is not visible, hence the
  // comparison before the position is trusted.
  if (line == lines.end() || *line != found->second) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(line - lines.begin());
}

// Finds the topmost position from which the given row's top is still within height. For rows 20
// high, position 10 and height 100, that is position 5, with its top at 100; the epsilon keeps
// rounding from excluding such an exact match.
std::size_t anchored_row_position(const render::GanttModel& model, std::size_t position, double height) {
  const std::vector<std::size_t>& lines = model.visibleRows;
  if (lines.empty()) {
    return 0;
  }
  position = std::min(position, lines.size() - 1);
  const double wanted = render::span_begin(scrolling_line(model, position)) - height - chart_value_epsilon;
  const auto found = std::partition_point(lines.begin(), lines.end(), [&](std::size_t row) {
    return render::span_begin(model.rows[row]) < wanted;
  });
  return std::min(position, static_cast<std::size_t>(found - lines.begin()));
}

// Carries partial notches over in remainder. Three rotations of 50 with a delta of 120 give 0, 0
// and 1 step, leaving 30.
int wheel_steps(int& remainder, int rotation, int delta) {
  remainder += rotation;
  if (delta == 0) {
    return 0;
  }
  const int steps = remainder / delta;
  remainder -= steps * delta;
  return steps;
}

// The sign flips because turning the wheel forward lowers the thumb position. One step of 3 lines
// gives -6 when vertical, and -1 lines stands for a whole page.
int wheel_thumb_delta(int steps, int linesPerAction, int thumbSize, bool vertical) {
  if (linesPerAction == -1) {
    return -steps * thumbSize;
  }
  return -steps * linesPerAction * (vertical ? 2 : 1);
}

// A distance of 5000 takes 950 ms; from 10000 on the limit of 1500 ms applies.
std::int64_t scroll_duration_ms(double distance) {
  const auto duration = static_cast<std::int64_t>(std::abs(distance) / 10000.0 * 1100.0 + 400.0);
  return std::clamp<std::int64_t>(duration, 400, 1500);
}

std::size_t scroll_row_position(const render::GanttModel& model, std::size_t row, std::size_t thumb, double height,
                                int mode) {
  if (model.visibleRows.empty()) {
    return 0;
  }
  const std::size_t last = model.visibleRows.size() - 1;
  row = std::min(row, last);
  const double top = render::span_begin(scrolling_line(model, row));
  const double bottom = render::span_end(scrolling_line(model, row));
  // Mode 0 centres regardless of where the row is now; the other modes leave the thumb alone while
  // the row is fully in view.
  if (mode == 0) {
    return std::min(last, first_row_below(model, top - height * 0.5));
  }
  const std::size_t margin = mode == 2 ? scroll_margin_rows : 0;
  if (row < thumb) {
    return row > margin ? row - margin : 0;
  }
  // With rows 20 high, height 100 and thumb 0, row 10 ends at 220 and moves the thumb to 6, whose
  // top is 120, so the row sits at the lower edge. Mode 2 adds three rows of margin and gives 9.
  if (bottom >= row_top_at(model, thumb) + height) {
    return std::min(last, first_row_below(model, top - height) + margin);
  }
  return thumb;
}

std::int64_t scroll_day_position(std::int64_t s, std::int64_t f, std::int64_t left, std::int64_t thumbSize, int mode) {
  if (mode == 0) {
    return std::llround(static_cast<double>(f - s) * 0.5 + static_cast<double>(s) -
                        static_cast<double>(thumbSize) * 0.5);
  }
  const std::int64_t margin = mode == 2 ? scroll_margin_days : 0;
  const std::int64_t right = left + thumbSize;
  // Days s to f count as seen as soon as they overlap the view. For s 30, f 35, left 0 and a thumb
  // of 20, mode 2 gives 3 + 35 - 20 = 18.
  if (right < s || f < left) {
    if (s < left) {
      return std::max<std::int64_t>(0, s - margin);
    }
    if (right < f) {
      return std::max<std::int64_t>(0, margin + f - thumbSize);
    }
  }
  return left;
}

TimeSpanFit fit_time_span(std::int64_t s, std::int64_t e, double width, double margin) {
  const double d = std::max<double>(1.0, static_cast<double>(e - s));
  // The margin share is cut so that the space before s does not reach past day 0. For days 50 to
  // 150, width 1000 and margin 0.25, u is 6 before its clamp and the first day is 25; with s at 10
  // and e at 110, h drops to 0.1 and the first day is 0.
  const double h = std::max(0.0, std::min(margin, static_cast<double>(s) / d));
  const double u = std::clamp(width * (1.0 - h) / (d * (1.0 + h)), render::minimum_pixels_per_day,
                              render::maximum_pixels_per_day);
  const std::int64_t first = std::max<std::int64_t>(0, s - std::llround(d * h));
  return {u, first};
}

} // namespace tvx::app
