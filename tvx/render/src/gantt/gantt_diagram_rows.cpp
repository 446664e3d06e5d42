#include "tvx/render/gantt/gantt_diagram_rows.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/values/color_models.hpp"
#include "tvx/render/diagram/bar_coloring.hpp"
#include "tvx/render/diagram/diagram_bar.hpp"
#include "tvx/render/diagram/selection_highlight.hpp"
#include "tvx/render/geometry/rect_operations.hpp"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <variant>

namespace tvx::render {
namespace {

// Highlight rectangles pad the bar's extent by this left and right.
constexpr double highlight_pad_x = 12.0;

// A relate drag started on this activity keeps its row alive while the
// mouse leaves it.
bool relating_from(const Activity& activity, const RenderPack& pack) {
  if (pack.active.id == 0 || !pack.active.payload) return false;
  const auto* relate = std::get_if<RelateDrag>(&*pack.active.payload);
  return relate != nullptr && relate->activity == activity.getUuid();
}

// As far as a bar can stick out of its row: the height of all its lines.
int bar_overhang(const GanttActivityRow& row) {
  return std::accumulate(row.lineHeights.begin(), row.lineHeights.end(), 0);
}

// The bar line's slot around the sub-row's middle: the lines of the row
// stacked and centred as a whole.
// `total` is the height of all the row's lines (bar_overhang).
GanttBarSlot bar_slot(const GanttActivityRow& row, std::int32_t line, double middle, int total) {
  const auto& heights = row.lineHeights;
  const auto lineIndex = static_cast<std::size_t>(std::max(line, 1) - 1);
  const std::size_t before = std::min(lineIndex, heights.size());
  const int above = std::accumulate(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(before), 0);
  const double top = std::round(middle - static_cast<double>(total / 2) + above);
  const double height = lineIndex < heights.size() ? heights[lineIndex] : 0.0;
  return {top, top + height, row.top, row.bottom};
}

// Whether a bar of the row can meet the box.
bool meets_box(const GanttActivityRow& row, const rect_di& box) {
  const double overhang = bar_overhang(row);
  return row.top - overhang <= box.y + box.height && box.y <= row.bottom + overhang;
}

// The height of each comparison's sub-row.
double sub_row_height(const GanttActivityRow& row, const GanttLayout& layout) {
  return (row.bottom - row.top) / static_cast<double>(std::max<std::size_t>(layout.comparisons().size(), 1));
}

// The layout's bar of each of the row's segments (null where the layout has
// none of that name), looked up once for every pass over the segments.
using SegmentBars = boost::container::small_vector<const Bar*, 4>;

SegmentBars segment_bars(const GanttActivityRow& row, GanttRowContext& context) {
  SegmentBars bars;
  const Timescaling& timescaling = context.layout.timescaling();
  for (const GanttBarSegment& segment : row.segments) bars.push_back(context.segmentBars.find(timescaling, segment.barName));
  return bars;
}

// Whether nothing of the row's bars, in any comparison, meets the view.
bool bars_out_of_view(const GanttActivityRow& row, const SegmentBars& bars, const GanttRowContext& context) {
  const double subRowHeight = sub_row_height(row, context.layout);
  const int lines = bar_overhang(row);
  for (std::size_t k = 0; k < context.layout.comparisons().size(); ++k) {
    const double middle = row.top + static_cast<double>(k) * subRowHeight + subRowHeight * 0.5;
    for (const Bar* bar : bars) {
      if (bar == nullptr) continue;
      const GanttBarSlot slot = bar_slot(row, bar->row, middle, lines);
      if (!bar_out_of_view(*bar, BarPlacement{std::nullopt, std::nullopt, slot.barTop, slot.barBottom}, context.pane)) {
        return false;
      }
    }
  }
  return true;
}

// How a selected bar out of view is boxed: a row without its own line
// suppresses the labels. Made once, not for every bar boxed.
const DiagramBarLook& boxed_look(bool ownLine) {
  static const DiagramBarLook looks[2] = {DiagramBarLook{{}, true, true, {}}, DiagramBarLook{{}, false, true, {}}};
  return looks[ownLine ? 1 : 0];
}

// The selected row's share of the highlight while none of its bars can
// show or take the mouse: the rectangles drawing it would add, without
// drawing it (a Select All otherwise draws every row between the view and
// the far end of its band).
void add_highlight_out_of_view(const GanttActivityRow& row, const SegmentBars& bars, GanttRowContext& context) {
  const Storepoint* storepoint = context.storepoint;
  if (storepoint == nullptr) return;
  const GanttLayout& layout = context.layout;
  const std::vector<Comparison>& comparisons = layout.comparisons();
  const double subRowHeight = sub_row_height(row, layout);
  const int lines = bar_overhang(row);
  for (std::size_t k = 0; k < comparisons.size(); ++k) {
    if (comparisons[k].storepoint != storepoint->getUuid()) continue;
    const double middle = row.top + static_cast<double>(k) * subRowHeight + subRowHeight * 0.5;
    for (std::size_t i = 0; i < row.segments.size(); ++i) {
      const Bar* bar = bars[i];
      if (bar == nullptr || bar_storepoint(*bar, context.project, layout) != storepoint) continue;
      const GanttBarSegment& segment = row.segments[i];
      const GanttBarSlot slot = bar_slot(row, bar->row, middle, lines);
      const DiagramBar diagramBar{*bar,         *row.activity,      *storepoint,   context.project, layout,
                                  segment.startTime, segment.finishTime, slot.barTop, slot.barBottom, slot.rowTop,
                                  slot.rowBottom, false,           context.scale, context.pane,   context.actions,
                                  context.pack};
      if (!context.extentFrame) context.extentFrame = bar_extent_frame(&context.project, &layout, context.pack);
      const std::optional<rect_di> extent = diagram_bar_extent(diagramBar, diagram_bar_ends(diagramBar),
                                                               boxed_look(row.ownLine), *context.extentFrame);
      if (extent) {
        add_selection_highlight(context.pack, context.highlightIndex, context.highlightMerger,
                                inflated(*extent, highlight_pad_x, gantt_highlight_pad_y), 0.0);
      }
    }
  }
}

// Whether the row's padded highlight can reach the view or merge into a
// highlight that does, widening the rows the highlight may cover downwards
// when it can. Out of view, a selected row is kept while it can (no
// highlight shows while a box selects); farther away it would only be
// clipped.
bool merges_into_view(const GanttActivityRow& row, GanttRowContext& context, bool selected) {
  const double reach = selected && !context.box && !row.segments.empty() ? gantt_highlight_reach(row) : 0.0;
  const bool merging =
      reach > 0.0 && row.top - reach <= context.highlightBottom && context.highlightTop <= row.bottom + reach;
  if (merging) context.highlightBottom = std::max(context.highlightBottom, row.bottom + reach);
  return merging;
}

// Whether a bar lies wholly left or right of the view: both its ends, with
// the end symbols around them (as wide as the bar is high). A bar with one
// date (a milestone's, a constraint's) has no body, only that end's
// symbol.
bool beside_view(const Bar& bar, const GanttBarSegment& segment, const TimeScale& scale, const Pane& pane) {
  if (!segment.startTime && !segment.finishTime) return false;
  const double start = scale.toX(segment.startTime ? *segment.startTime : *segment.finishTime);
  const double finish = scale.toX(segment.finishTime ? *segment.finishTime : *segment.startTime);
  const double reach = std::abs(static_cast<double>(bar.height)) + 1.0;
  return std::max(start, finish) + reach < pane.scroll.x ||
         std::min(start, finish) - reach > pane.scroll.x + pane.rect.width;
}

// The frame's dates beside the view (GanttViewSideDates): each is checked
// against toX, and toX never decreases with the date, so any earlier (or
// later) date lies beside too. The reach is that of the tallest bar.
GanttViewSideDates view_side_dates(const GanttLayout& layout, const TimeScale& scale, const Pane& pane) {
  GanttViewSideDates dates;
  if (scale.origin.is_special() || !(scale.pixelsPerDay > 0.0) || !std::isfinite(scale.pixelsPerDay)) return dates;
  double reach = 1.0;
  for (const Bar& bar : layout.timescaling().bars()) {
    reach = std::max(reach, std::abs(static_cast<double>(bar.height)) + 1.0);
  }
  const double secondsPerPixel = 86400.0 / scale.pixelsPerDay;
  const double viewRight = pane.scroll.x + pane.rect.width;
  // A pixel or two inside the bounds, which the check below makes sure of.
  const double leftSeconds = std::floor((pane.scroll.x - reach - 2.0) * secondsPerPixel);
  const double rightSeconds = std::ceil((viewRight + reach + 2.0) * secondsPerPixel);
  // Far inside the tick count of a date: about 3,000 years either way.
  constexpr double farthest_seconds = 1e11;
  if (std::abs(leftSeconds) < farthest_seconds) {
    const DateTime left = scale.origin + boost::posix_time::seconds(static_cast<std::int64_t>(leftSeconds));
    if (!left.is_special() && scale.toX(left) + reach < pane.scroll.x) dates.left = left;
  }
  if (std::abs(rightSeconds) < farthest_seconds) {
    const DateTime right = scale.origin + boost::posix_time::seconds(static_cast<std::int64_t>(rightSeconds));
    if (!right.is_special() && scale.toX(right) - reach > viewRight) dates.right = right;
  }
  return dates;
}

// Whether the segment lies beside the view by the dates, as beside_view
// finds for any bar of the layout.
bool beside_by_dates(const GanttBarSegment& segment, const GanttViewSideDates& dates) {
  const std::optional<DateTime>& first = segment.startTime ? segment.startTime : segment.finishTime;
  const std::optional<DateTime>& last = segment.finishTime ? segment.finishTime : segment.startTime;
  if (!first || first->is_special() || last->is_special()) return false;
  return (dates.left && *first <= *dates.left && *last <= *dates.left) ||
         (dates.right && *first >= *dates.right && *last >= *dates.right);
}

// Whether the row lies on a rolled-up heading line with nothing of it to
// draw, report or add to the highlight: quiet there (no box, no relate drag
// from it, nothing animating), every segment beside the view by the dates,
// and unselected or too far from the highlight to widen it. Drawing it
// would do nothing; the line holds every activity of its group (a hundred
// thousand of them), only a few reaching into the view, and this costs
// a few comparisons of dates where drawing costs the lookups of its bars
// and their places.
bool quietly_beside_view(const GanttActivityRow& row, GanttRowContext& context) {
  if (row.ownLine || context.box || !context.pack.animations.empty() || relating_from(*row.activity, context.pack)) {
    return false;
  }
  if (!context.viewSideDates) context.viewSideDates = view_side_dates(context.layout, context.scale, context.pane);
  const GanttViewSideDates& dates = *context.viewSideDates;
  if (!dates.left && !dates.right) return false;
  for (const GanttBarSegment& segment : row.segments) {
    if (!beside_by_dates(segment, dates)) return false;
  }
  // As merges_into_view would find for a selected row.
  if (row.segments.empty()) return true;
  const double reach = gantt_highlight_reach(row);
  const bool merging = row.top - reach <= context.highlightBottom && context.highlightTop <= row.bottom + reach;
  return !merging || !context.isSelected(*row.activity);
}

// gantt_diagram_bar with the segment's bar looked up already.
std::optional<rect_di> draw_segment_bar(const Bar& bar, const Activity& activity, const GanttBarSegment& segment,
                                        const Storepoint& comparison, const Project& project,
                                        const GanttLayout& layout, const GanttBarSlot& slot, const TimeScale& scale,
                                        const Pane& pane, bool ownLine, bool selected,
                                        const std::optional<BoxSelection>& box, DrawnLabelList& drawnLabels,
                                        RenderPack& pack, UIActions& actions) {
  if (bar_storepoint(bar, project, layout) != &comparison) return std::nullopt;
  const bool ofLayoutStorepoint = &comparison == layout.getStorepoint();

  const DiagramBar diagramBar{bar,      activity,          comparison,        project,
                              layout,   segment.startTime, segment.finishTime, slot.barTop,
                              slot.barBottom, slot.rowTop, slot.rowBottom, ofLayoutStorepoint && ownLine,
                              scale,    pane,              actions,           pack};
  const DiagramBarEnds ends = diagram_bar_ends(diagramBar);
  const DiagramBarLook look{bar_override_colors(bar, activity, layout, layout.timescaling(), ofLayoutStorepoint),
                            !ownLine, selected, {}};
  return draw_diagram_bar(diagramBar, ends, look, box, drawnLabels);
}

} // namespace

// Clicking a row after a Select All would otherwise draw every selected row
// above the view for the frames of the press.
bool press_spares_bars_out_of_view(const RenderPack& pack, const Pane& pane) {
  const Active& active = pack.active;
  if (active.id == 0) return true;
  if (!active.payload || !std::holds_alternative<GanttCellDrag>(*active.payload)) return false;
  const MouseState& mouse = pack.mouse;
  return !mouse.hasPosition ||
         (pane.rect.y <= mouse.position.y && mouse.position.y <= pane.rect.y + pane.rect.height);
}

const Bar* SegmentBarLookup::find(const Timescaling& timescaling, std::string_view name) {
  for (const Known& known : known_) {
    // The same characters: the same name.
    if (known.data == name.data() && known.size == name.size()) return known.bar;
  }
  const Bar* bar = find_layout_bar(timescaling, name);
  if (known_.size() < most_known) known_.push_back({name.data(), name.size(), bar});
  return bar;
}

double gantt_highlight_reach(const GanttActivityRow& row) { return gantt_highlight_pad_y + bar_overhang(row); }

bool gantt_diagram_group_band(const GanttGroupRow& row, GanttRowContext& context) {
  if (!row.headingShown) return false;
  const Pane& pane = context.pane;
  const double visibleTop = pane.scroll.y;
  const double visibleBottom = pane.scroll.y + pane.rect.height;
  if (row.top >= visibleBottom && !context.box && !context.relateDrag) return true;
  if (visibleTop >= row.bottom || context.layout.group_headings != 1) return false;
  if (row.treeDepth >= context.levels.size()) return false;

  const rect_di band{pane.scroll.x, row.top, pane.rect.width, row.headingBottom - row.top};
  if (intersects(band, {pane.scroll.x, visibleTop, pane.rect.width, pane.rect.height})) {
    const Color& color = context.levels[row.treeDepth].color;
    context.pack.push(DrawRectangle{band, Pen{darken(color, 0.2f), 1.0, 0, 0}, SolidBrush{color}});
  }
  return false;
}

bool gantt_diagram_activity_row(const GanttActivityRow& row, GanttRowContext& context) {
  if (row.activity == nullptr || quietly_beside_view(row, context)) return false;
  return gantt_diagram_activity_row(row, context, context.isSelected(*row.activity));
}

bool gantt_box_row_beyond_view(const GanttActivityRow& row, GanttRowContext& context, bool selected) {
  if (row.activity == nullptr || !merges_into_view(row, context, selected) ||
      !press_spares_bars_out_of_view(context.pack, context.pane)) {
    return false;
  }
  const SegmentBars bars = segment_bars(row, context);
  if (!bars_out_of_view(row, bars, context)) return false;
  add_highlight_out_of_view(row, bars, context);
  return true;
}

bool gantt_diagram_activity_row(const GanttActivityRow& row, GanttRowContext& context, bool selected) {
  if (row.activity == nullptr) return false;
  if (gantt_box_row_beyond_view(row, context, selected)) return false;
  const Activity& activity = *row.activity;
  const Pane& pane = context.pane;
  // As the box above found it: the rows the highlight may cover only grow.
  const bool merging = merges_into_view(row, context, selected);
  const bool outside =
      !merging && (row.top >= pane.scroll.y + pane.rect.height || pane.scroll.y >= row.bottom);
  const bool relating = relating_from(activity, context.pack);
  if (outside && !context.box && !relating) return false;
  if (outside && !relating && !meets_box(row, *context.box)) {
    // Out of view and away from the box nothing of the row shows; only a
    // selected activity kept by a modifier must be reported again.
    const MouseState& mouse = context.pack.mouse;
    if (selected && !row.segments.empty() && (mouse.controlDown || mouse.shiftDown)) {
      context.actions.emplace_back(SelectActivity{ActivityRef::of(&activity)});
    }
    return false;
  }

  const GanttLayout& layout = context.layout;
  const std::vector<Comparison>& comparisons = layout.comparisons();
  const double subRowHeight = sub_row_height(row, layout);
  std::optional<BoxSelection> box;
  if (context.box) box = BoxSelection{*context.box, context.released};
  DrawnLabelList drawnLabels;
  const int lines = bar_overhang(row);
  // A bar of a row on a rolled-up heading line answers no mouse and shows no
  // labels: beside the view it draws nothing and reports nothing, unless a
  // box selects or a relate drag started on it, or something animates.
  // Being selected changes nothing there: without labels the bar gives no
  // extent to the highlight and draws as an unselected one. The line holds
  // every activity of its group, most of them beside the view (all of them
  // selected after a Select All).
  const bool quietBeside = !row.ownLine && !box && !relating && context.pack.animations.empty();

  for (std::size_t k = 0; k < comparisons.size(); ++k) {
    const boost::uuids::uuid& uuid = comparisons[k].storepoint;
    const bool own = context.storepoint != nullptr && uuid == context.storepoint->getUuid();
    const Storepoint* storepoint = own ? context.storepoint : context.project.getStorepoint(uuid);
    const Activity* shown = own ? &activity
                                : (storepoint != nullptr ? layout.findComparedActivity(activity, *storepoint) : nullptr);
    if (shown == nullptr) continue;

    const double middle = row.top + static_cast<double>(k) * subRowHeight + subRowHeight * 0.5;
    for (const GanttBarSegment& segment : row.segments) {
      const Bar* bar = context.segmentBars.find(layout.timescaling(), segment.barName);
      if (bar == nullptr || (quietBeside && beside_view(*bar, segment, context.scale, pane))) continue;
      const std::optional<rect_di> extent =
          draw_segment_bar(*bar, *shown, segment, *storepoint, context.project, layout,
                           bar_slot(row, bar->row, middle, lines), context.scale, pane, row.ownLine, selected, box,
                           drawnLabels, context.pack, context.actions);
      if (own && selected && extent) {
        add_selection_highlight(context.pack, context.highlightIndex, context.highlightMerger,
                                inflated(*extent, highlight_pad_x, gantt_highlight_pad_y), 0.0);
      }
    }
  }
  return false;
}

} // namespace tvx::render
