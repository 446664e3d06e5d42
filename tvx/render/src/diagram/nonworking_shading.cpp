/*
 * Shades non-working time in a Gantt pane in two ways. common_nonworking_days fills the pane's
 * height wherever all the given calendars rest, while activity_nonworking_days shades each
 * activity's row by its own calendar. Both open a pane scope, gather rectangles through
 * RunCollector, push them as a single path and close the scope. The zoom in pixels per day decides
 * what shows: common shading fades in between the two thresholds, and shading per activity appears
 * only above the upper one.
 */
#include "tvx/render/diagram/nonworking_shading.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/render/display_list/pane_scope.hpp"
#include "tvx/render/gantt/gantt_model.hpp"

#include <algorithm>
#include <cmath>

namespace tvx::render {
namespace {

constexpr ScopeNames common_scope{"common_nonworking_days_clipping", "common_nonworking_days_translation"};
constexpr ScopeNames activity_scope{"gantt_activities_nonworking_days_clipping",
                                    "gantt_activities_nonworking_days_translation"};
constexpr double common_threshold = 5.0;
constexpr double full_colour_threshold = 7.5;

// Blends from opaque white at t = 0 to the colour itself at t = 1.
Color faded(const Color& color, double t) {
  return {lerp(1.0f, color.red, t), lerp(1.0f, color.green, t), lerp(1.0f, color.blue, t),
          lerp(1.0f, color.alpha, t)};
}

void push_rectangles(std::vector<PathElement> rectangles, const Color& outline, const Color& fill,
                     RenderPack& pack) {
  pack.push(DrawPath{std::move(rectangles), Pen{outline, 1.0, 0, 0}, Brush{SolidBrush{fill}}});
}

// Rounds down, so a position left of the origin falls in the day before: at 10 pixels per day, x =
// -1 gives day -1, where truncation would give day 0.
DateTime day_at(const TimeScale& scale, double x) {
  return add_span(scale.origin, BaseSpan{static_cast<std::int32_t>(std::floor(x / scale.pixelsPerDay)),
                                         BaseUnit::Days});
}

// Relies on the enumerators of BaseUnit running from short to long.
bool shorter_than_a_day(BaseUnit unit) { return unit < BaseUnit::Days; }

// Horizontal runs of shaded units, one rectangle per unit of a day or more
// (a day wide), merged into one rectangle per run below a day.
class RunCollector {
public:
  // The scale is kept by reference and must outlive the collector.
  RunCollector(const TimeScale& scale, BaseUnit unit, double top, double height)
      : scale_(scale), unit_(unit), top_(top), height_(height) {}

  // Units shorter than a day must come in ascending order, as one joins the open run only if it
  // starts exactly where the run ends. Hours starting at 8, 9, 10 and 13 give two rectangles, 8 to
  // 11 and 13 to 14.
  void add(DateTime start) {
    if (!shorter_than_a_day(unit_)) {
      rects_.emplace_back(PathRectangle{{scale_.toX(start), top_, scale_.pixelsPerDay, height_}});
      return;
    }
    const DateTime end = add_span(start, BaseSpan{1, unit_});
    if (runStart_ && runEnd_ == start) {
      runEnd_ = end;
      return;
    }
    flush();
    runStart_ = start;
    runEnd_ = end;
  }

  std::vector<PathElement> take() {
    // The last run is still open here, as no later unit came to close it.
    flush();
    return std::move(rects_);
  }

private:
  void flush() {
    if (runStart_) {
      const double x = scale_.toX(*runStart_);
      rects_.emplace_back(PathRectangle{{x, top_, scale_.toX(runEnd_) - x, height_}});
      runStart_.reset();
    }
  }

  const TimeScale& scale_;
  BaseUnit unit_;
  double top_;
  double height_;
  std::vector<PathElement> rects_;
  std::optional<DateTime> runStart_;
  DateTime runEnd_;
};

// Every calendar of the set is non-working over the unit that starts at d.
bool commonly_nonworking(std::span<const Calendar* const> calendars, DateTime d, BaseUnit unit) {
  // all_of holds for an empty range, so without this test a chart with no calendars would be
  // shaded throughout.
  if (calendars.empty()) {
    return false;
  }
  // The query takes its last moment as included, so the unit ends one tick before the next begins.
  const DateTime last = one_tick_before(add_span(d, BaseSpan{1, unit}));
  return std::all_of(calendars.begin(), calendars.end(), [&](const Calendar* calendar) {
    // The query only fills the calendar's answer cache.
    return const_cast<Calendar*>(calendar)->isNonWorking(d, last, unit);
  });
}

// The activity that slot `comparison` of the row shows.
const Activity* slot_activity(const Activity& own, const Comparison& comparison, const Project& project,
                              const GanttLayout& layout) {
  // A slot that compares the storepoint on show has the row's own activity. Any other gets the
  // counterpart in its storepoint, or null if the storepoint or counterpart isn't found, and the
  // caller leaves such a slot unshaded.
  const Storepoint* shown = layout.getStorepoint();
  if (shown != nullptr && comparison.storepoint == shown->getUuid()) {
    return &own;
  }
  const Storepoint* compared = project.getStorepoint(comparison.storepoint);
  return compared != nullptr ? layout.findComparedActivity(own, *compared) : nullptr;
}

} // namespace

void common_nonworking_days(std::span<const Calendar* const> calendars, const Project& project,
                            const Timescaling& timescaling, const TimeScale& scale, const Pane& pane,
                            RenderPack& pack) {
  const double p = scale.pixelsPerDay;
  if (p <= common_threshold) {
    return;
  }
  begin_pane(pack, pane, common_scope);
  Color fill = timescaling.non_work_background_color;
  Color outline = timescaling.non_work_border_color;
  if (p < full_colour_threshold) {
    // Runs from 0 to 1 between the thresholds: 6 pixels per day gives (6 - 5) / 2.5 = 0.4.
    const double t = (p - common_threshold) / (full_colour_threshold - common_threshold);
    fill = faded(fill, t);
    outline = faded(outline, t);
  }
  const BaseUnit unit = project.baseUnit();
  // Reaches a pixel past the pane above and below, which keeps the horizontal outlines out of
  // view.
  RunCollector runs(scale, unit, pane.scroll.y - 1, pane.rect.height + 2);
  std::int32_t first = 0;
  std::int32_t last = -1;
  if (shorter_than_a_day(unit)) {
    std::tie(first, last) = scale.unitRange(unit, pane.scroll.x, pane.scroll.x + pane.rect.width);
  } else {
    first = span_between(scale.origin, day_at(scale, pane.scroll.x), BaseUnit::Days).count;
    last = span_between(scale.origin, day_at(scale, pane.scroll.x + pane.rect.width), BaseUnit::Days).count;
  }
  for (std::int32_t i = first; i <= last; ++i) {
    const DateTime d = add_span(scale.origin, BaseSpan{i, unit});
    if (commonly_nonworking(calendars, d, unit)) {
      runs.add(d);
    }
  }
  push_rectangles(runs.take(), outline, fill, pack);
  end_scope(pack, common_scope);
}

void activity_nonworking_days(const GanttModel& model, const Project& project, const GanttLayout& layout,
                              const TimeScale& scale, const Pane& pane, RenderPack& pack) {
  const Timescaling& timescaling = layout.timescaling();
  const double p = scale.pixelsPerDay;
  // Nothing is drawn up to the zoom at which common shading gets its full colour, so no fading is
  // needed here.
  if (timescaling.non_work_mode != Timescaling::NonWorkMode::PerActivity || p <= full_colour_threshold) {
    return;
  }
  begin_pane(pack, pane, activity_scope);
  const DateTime s = day_at(scale, pane.scroll.x);
  const DateTime e = add_span(day_at(scale, pane.scroll.x + pane.rect.width), BaseSpan{1, project.baseUnit()});
  const std::vector<Comparison>& comparisons = layout.comparisons();
  const double visibleTop = pane.scroll.y;
  const double visibleBottom = pane.scroll.y + pane.rect.height;

  std::vector<PathElement> rects;
  // Rows lie in non-decreasing vertical order: the rows above the view are
  // skipped by a search rather than one by one.
  const auto firstVisible = std::partition_point(model.rows.begin(), model.rows.end(),
                                                 [&](const GanttRow& row) { return span_end(row) <= visibleTop; });
  for (auto it = firstVisible; it != model.rows.end(); ++it) {
    const auto* row = std::get_if<GanttActivityRow>(&*it);
    if (row == nullptr || row->activity == nullptr) {
      continue;
    }
    // Tops don't decrease from row to row, so nothing after this one can be visible.
    if (row->top >= visibleBottom) {
      break;
    }
    // Without comparisons the row has no slots, and the height below would be divided by zero.
    if (row->bottom <= visibleTop || comparisons.empty()) {
      continue;
    }
    // The slots share the row evenly: a row from 100 to 130 with three comparisons has slots 10
    // high, the second starting at 110.
    const double h = (row->bottom - row->top) / static_cast<double>(comparisons.size());
    for (std::size_t j = 0; j < comparisons.size(); ++j) {
      const Activity* activity = slot_activity(*row->activity, comparisons[j], project, layout);
      const Storepoint* storepoint = activity != nullptr ? activity->getStorepoint() : nullptr;
      Calendar* calendar = activity != nullptr ? activity->getCalendar() : nullptr;
      if (storepoint == nullptr || calendar == nullptr) {
        continue;
      }
      // Taken from the slot's own storepoint, since compared storepoints may differ in base unit,
      // and with it in the length of a mask entry.
      const BaseUnit unit = storepoint->getBaseUnit();
      const WorkMask mask = calendar->workMask(Period(s, e, unit));
      // A collector for each slot keeps runs from merging across slots, which differ in top and
      // perhaps in unit.
      RunCollector runs(scale, unit, row->top + static_cast<double>(j) * h, h);
      for (std::size_t u = 0; u < mask.size(); ++u) {
        if (!mask.test(u)) {
          // Mask positions count in units from the mask's own start, which is therefore the base
          // here and not s.
          runs.add(add_span(mask.start(), BaseSpan{static_cast<std::int32_t>(u), unit}));
        }
      }
      std::vector<PathElement> found = runs.take();
      rects.insert(rects.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
  }
  // One path holds the shading of all visible rows, so a single command draws it.
  push_rectangles(std::move(rects), timescaling.non_work_border_color, timescaling.non_work_background_color, pack);
  end_scope(pack, activity_scope);
}

} // namespace tvx::render
