/*
 * Draws the graph under a time scale: bars for histograms, running totals for curves, with grids,
 * value axes, a time axis, a hover label and a legend. timescaled_graph drives the work.
 * graph_axes first picks the units and one shared axis for each of the two element sorts, and the
 * drawing functions then walk the visible periods with cursors and push primitives in content
 * coordinates. Later primitives cover earlier ones, so the order of the calls is the layering. The
 * drawing functions hand back a label for what the mouse is over, and it is drawn after the plot.
 */
#include "tvx/render/graph/timescaled_graph.hpp"

#include "tvx/core/activity_data/activity_data_text.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/expression/value_date.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/render/diagram/nonworking_shading.hpp"
#include "tvx/render/display_list/pane_scope.hpp"
#include "tvx/render/graph/graph_legend.hpp"
#include "tvx/render/graph/graph_period_cursor.hpp"
#include "tvx/render/timescale/timescale_tier.hpp"
#include "tvx/render/widgets/sightline.hpp"
#include "tvx/render/widgets/tooltip.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tvx::render {
namespace {

constexpr ScopeNames graph_scope{"timescaled_graph_clipping", "timescaled_graph_translation"};
constexpr ScopeNames legend_scope{"timescaled_graph_legend_clipping", "timescaled_graph_legend_translation"};
constexpr std::string_view graph_group = "translated timescaled graph";
constexpr double legend_height = 30.0;
// Equals the time axis and legend heights together, and the footroom that graph_axis takes off the
// plot.
constexpr double footer_height = 50.0;
constexpr double legend_gap = 20.0;
constexpr double legend_start = 5.0;
constexpr double time_axis_height = 20.0;
constexpr double widest_bar = 15.0;
constexpr double smallest_limit = 1e-5;
constexpr double curve_hover_distance = 10.0;
// Graph sightlines draw their labels this far below the pane: never seen.
constexpr double hidden_label_offset = -10000.0;
constexpr Color over_limit_color{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color curve_halo_color{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color time_axis_background{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color time_axis_text{0.3f, 0.3f, 0.3f, 1.0f};

// The record of the unit among the four kept per element.
const TimescaledGraphElementData* data_of(const GanttGraphData& entry, BaseUnit unit) {
  // The records are indexed from Days upwards, so the clamp in graph_data_unit must come first: a
  // shorter unit would wrap round in the unsigned subtraction.
  const auto index = static_cast<std::size_t>(graph_data_unit(unit)) - static_cast<std::size_t>(BaseUnit::Days);
  return index < entry.data.size() ? &entry.data[index] : nullptr;
}

std::int32_t period_count(const TimescaledGraphElementData& data) {
  return static_cast<std::int32_t>(std::min<std::size_t>(data.periods().size(), std::numeric_limits<std::int32_t>::max()));
}

// Cursors reach a unit past the visible range and can stand at the data's end, so an index outside
// the periods reads as 0.
double value_at(const TimescaledGraphElementData& data, std::int32_t index) {
  return index >= 0 && index < period_count(data) ? data.totalAt(index) : 0.0;
}

bool has_value(const TimescaledGraphElementData& data, std::int32_t index) {
  return index >= 0 && index < period_count(data) && data.hasValueAt(index);
}

Color element_color(const TimescaledGraphElement& element) {
  if (const auto* histogram = dynamic_cast<const TimescaledHistogramGraphElement*>(&element)) {
    return histogram->color;
  }
  if (const auto* line = dynamic_cast<const TimescaledLineGraphElement*>(&element)) {
    return line->color;
  }
  return Color{};
}

// The days of the visible content: from its first day to one microsecond
// before the day at its right edge.
std::pair<DateTime, DateTime> visible_range(const GraphAxis& axis, const TimeScale& timeScale) {
  const auto whole_days = [&](double x) {
    // At 20 pixels a day, x = 250 is 12.5 days and gives day 12. The clamp and the NaN test come
    // before the cast because converting an out-of-range double to an integer is undefined.
    const double days = std::floor(x / timeScale.pixelsPerDay);
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::isnan(days) ? 0.0 : std::clamp(days, lowest, highest));
  };
  const DateTime from = plus_units(timeScale.origin, whole_days(axis.x), BaseUnit::Days);
  DateTime to = plus_units(timeScale.origin, whole_days(axis.x + axis.width), BaseUnit::Days);
  // A day cut by the right edge lies outside this range; the cursors widen the range by a unit and
  // so still draw it. Special times are left as they are.
  if (!to.is_special()) {
    to -= boost::posix_time::microseconds(1);
  }
  return {from, to};
}

// "{label}\n{value}", the value written as the quantity field writes it.
std::string hover_text(std::string_view label, double value, const ActivityDataTag& quantity, const Layout& layout,
                       const Project& project) {
  const Storepoint* storepoint = layout.getStorepoint();
  const int kind = tag_type_data_variant_index(quantity, storepoint);
  const DataContext context{nullptr, &project, storepoint, &layout, nullptr, nullptr};
  // The bare number must first become the data type the quantity field has, or the text function
  // could not write it as that field.
  const ActivityData datum = graph_value_as_kind(value, static_cast<std::size_t>(kind));
  return fmt::format("{}\n{}", label, activity_data_text(datum, quantity, context));
}

// Centres a bar of at most 15 pixels in the period: from 100 to 140 it is 15 wide and starts at
// 113, which is 112.5 rounded. The slot spans the full plot height, and histogram_bar cuts the bar
// out of it.
rect_di bar_slot(double left, double right, const GraphAxis& axis) {
  const double w = right - left;
  const double bw = std::min(w, widest_bar);
  return {std::round(left + w / 2 - bw / 2), axis.top, bw, axis.height};
}

// Each histogram runs its own cursor over its own periods, and its position in the list fixes its
// place within the period's group of bars.
void side_by_side(std::span<const GraphEntry> histograms, const GraphAxis& axis, const TimeScale& timeScale,
                  std::pair<DateTime, DateTime> range, const Layout& layout, const Project& project, const Pane& pane,
                  RenderPack& pack, std::optional<GraphHoverLabel>& hover) {
  const auto count = static_cast<double>(histograms.size());
  for (std::size_t i = 0; i < histograms.size(); ++i) {
    const TimescaledGraphElementData& data = *histograms[i].data;
    const TimescaledGraphElement& element = *histograms[i].element;
    if (data.periods().empty()) {
      continue;
    }
    const Color color = element_color(element);
    for (GraphPeriodCursor c = GraphPeriodCursor::over(range, data); c.valid(); c.step()) {
      const double x0 = timeScale.toDayX(c.current);
      const double x1 = timeScale.toDayX(plus_units(c.current, 1, c.unit));
      const double width = x1 - x0;
      // The group is at most 15 pixels per bar and centred. Two histograms in a period from 0 to
      // 100 share a group of 30 starting at 35, so the bars run from 35 to 49 and from 50 to 64,
      // one pixel apart.
      const double group = std::min(width, widest_bar * count);
      const double offset = x0 + width / 2 - group / 2;
      const double left = std::round(static_cast<double>(i) * group / count + offset);
      const double right = std::round(static_cast<double>(i + 1) * group / count + offset) - 1;
      // The pixel kept free between bars can use up a very narrow one: at one pixel per bar, right
      // equals left and nothing is drawn.
      if (left < right && has_value(data, c.index)) {
        // Without a maximum expression there is no limit, which differs from a limit of 0.
        const std::optional<double> limit =
            element.maximum_expression ? std::optional<double>(data.maximumAt(c.index)) : std::nullopt;
        if (auto label = histogram_bar(axis, bar_slot(left, right, axis), 0.0, value_at(data, c.index),
                                       element.name, element.quantity_data_tag, color, limit, layout, project,
                                       pane, pack)) {
          // A later hit replaces an earlier one, so the label belongs to the bar drawn last.
          hover = std::move(label);
        }
      }
    }
  }
}

void stacked(std::span<const GraphEntry> histograms, const GraphAxis& axis, const TimeScale& timeScale,
             std::pair<DateTime, DateTime> range, const Layout& layout, const Project& project, const Pane& pane,
             RenderPack& pack, std::optional<GraphHoverLabel>& hover) {
  std::vector<const TimescaledGraphElementData*> list;
  list.reserve(histograms.size());
  for (const GraphEntry& entry : histograms) {
    list.push_back(entry.data);
  }
  // One cursor covers the periods of the whole list, so its index does not fit the single records.
  // Values are therefore read through hasValueAt and valueOf, which find the period by time.
  for (GraphPeriodCursor c = GraphPeriodCursor::overAll(range, list); c.valid(); c.step()) {
    const double left = std::round(timeScale.toDayX(c.current));
    const double right = std::round(timeScale.toDayX(plus_units(c.current, 1, c.unit))) - 1;
    if (!(left < right)) {
      continue;
    }
    const rect_di slot = bar_slot(left, right, axis);
    double base = 0.0;
    // The order of the list is the order of the stack, from the bottom up.
    for (const GraphEntry& entry : histograms) {
      if (!GraphPeriodCursor::hasValueAt(c, *entry.data)) {
        continue;
      }
      const double v = GraphPeriodCursor::valueOf(c, *entry.data);
      // Stacked bars pass no limit, so they have no red part.
      if (auto label = histogram_bar(axis, slot, base, v, entry.element->name, entry.element->quantity_data_tag,
                                     element_color(*entry.element), std::nullopt, layout, project, pane, pack)) {
        hover = std::move(label);
      }
      // The next bar starts at the value where this one ends; an entry without a value in the
      // period was skipped and leaves the base as it is.
      base += v;
    }
  }
}

// Whether m lies within the hover distance of the segment, measured
// perpendicular to it where the foot falls inside it.
bool near_segment(point_di m, point_di a, point_di b) {
  const point_di d = b - a;
  const double length2 = d.x * d.x + d.y * d.y;
  // Two equal points have no direction, and dividing by their zero length would give NaN.
  if (!(length2 > 0.0)) {
    return false;
  }
  const point_di v = m - a;
  // t is the place of the foot along the segment, 0 at a and 1 at b. Beyond the ends the mouse
  // does not count as near, even close to an end point.
  const double t = (v.x * d.x + v.y * d.y) / length2;
  if (t < 0.0 || t > 1.0) {
    return false;
  }
  // The cross product over the length is the perpendicular distance. From (0, 0) to (100, 0) with
  // the mouse at (50, 8) it is 800 / 100 = 8, which is near enough.
  return std::abs(d.x * v.y - d.y * v.x) / std::sqrt(length2) <= curve_hover_distance;
}

// The squared distance is enough to compare two points and saves the root.
double distance2(point_di a, point_di b) {
  const point_di d = a - b;
  return d.x * d.x + d.y * d.y;
}

// The date an expression sightline stands at, when it has one.
std::optional<DateTime> sightline_date(const LayoutExpression& date, const Layout& layout) {
  const std::optional<DateTime> at = value_date(date.evaluate(layout));
  // Special values such as not-a-date-time count as no date, so no line or fill is placed by them.
  return at && !at->is_special() ? at : std::nullopt;
}

void draw_sightline_at(const LayoutExpression& date, const Pen& pen, const Layout& layout,
                       const TimeScale& timeScale, const Pane& pane, RenderPack& pack) {
  if (const std::optional<DateTime> at = sightline_date(date, layout)) {
    // The graph shows no sightline labels (they would lie far below it).
    sightline(timeScale.toX(*at), std::nullopt, hidden_label_offset, pen, &layout, pane, pack);
  }
}

void graph_sightlines(const Layout& layout, const TimeScale& timeScale, const Pane& pane, RenderPack& pack) {
  const Timescaling* timescaling = get_timescaling(layout);
  if (timescaling == nullptr) {
    return;
  }
  // The pane ends above the footer, so lines stop at the plot's bottom and leave the time axis and
  // legend free. Its scroll is kept, so they stay aligned with the bars.
  const Pane lines{"graph_sightlines", with_height(pane.rect, pane.rect.height - footer_height), pane.scroll};
  for (const Sightline& entry : timescaling->sightlines()) {
    if (entry.visible == 0) {
      continue;
    }
    if (const auto* line = std::get_if<ExpressionSightline>(&entry.kind)) {
      draw_sightline_at(line->date, line->pen, layout, timeScale, lines, pack);
    } else if (const auto* interval = std::get_if<IntervalSightline>(&entry.kind)) {
      interval_sightlines(interval->unit, interval->interval, interval->pen, timeScale, lines, pack);
    } else if (const auto* net = std::get_if<SightlineNet>(&entry.kind)) {
      const std::optional<DateTime> start = sightline_date(net->start.date, layout);
      const std::optional<DateTime> finish = sightline_date(net->finish.date, layout);
      // The area needs both dates, but each line is drawn whenever its own date exists. The fill
      // comes first so that the lines stay visible on it.
      if (start && finish) {
        const double x1 = timeScale.toX(*start);
        const double x2 = timeScale.toX(*finish);
        pack.push(BeginClip{lines.rect, "net_clipping"});
        pack.push(DrawRectangle{{lines.rect.x + std::min(x1, x2) - lines.scroll.x, lines.rect.y, std::abs(x1 - x2),
                                 lines.rect.height},
                                std::nullopt,
                                net->fill});
        pack.push(EndClip{"net_clipping"});
      }
      draw_sightline_at(net->start.date, net->start.pen, layout, timeScale, lines, pack);
      draw_sightline_at(net->finish.date, net->finish.pen, layout, timeScale, lines, pack);
    }
  }
}

// The histograms and the curves each share one axis, the one with the greatest maximum among their
// elements, so that values are comparable. Entries point into the element data passed in and must
// not outlive it.
struct GraphAxes {
  GraphAxis histogram;
  GraphAxis curve;
  AxisValueKind histogramKind;
  AxisValueKind curveKind;
  std::vector<GraphEntry> histograms;
  std::vector<GraphEntry> curves;
};

GraphAxes graph_axes(const Graph& graph, std::span<const GanttGraphData> elementData, const Project& project,
                     const Layout& layout, const TimeScale& timeScale, const Pane& pane, PlatformSpecifics& platform) {
  const bool sideBySide = graph.histogramsStyle() == Graph::HistogramsStyle::SideBySide;
  // Only side-by-side histograms divide a period's width among themselves. In the other styles one
  // bar's width decides the automatic unit.
  std::int32_t count = 1;
  if (sideBySide) {
    count = static_cast<std::int32_t>(std::count_if(elementData.begin(), elementData.end(), [](const auto& entry) {
      return dynamic_cast<const TimescaledHistogramGraphElement*>(entry.element) != nullptr;
    }));
  }
  const Storepoint* storepoint = layout.getStorepoint();
  const DateTime projectStart =
      storepoint ? storepoint->getStartDate() : DateTime(boost::posix_time::not_a_date_time);
  // The automatic unit depends on the number of bars, yet it also serves the curves when they have
  // no unit of their own.
  const BaseUnit automatic = graph_auto_unit(count, project.baseUnit(), projectStart, timeScale.pixelsPerDay);
  const BaseUnit histogramUnit = graph_data_unit(graph.histogramsBaseUnit().value_or(automatic));
  const BaseUnit curveUnit = graph_data_unit(graph.curvesBaseUnit().value_or(automatic));

  std::optional<double> stackedMaximum;
  if (graph.histogramsStyle() == Graph::HistogramsStyle::Stacked) {
    // The peaks of the elements are added although they may fall in different periods. With a peak
    // of 10 in May and one of 20 in June the axis is made for 30, even if no stack gets that high.
    double sum = 0.0;
    for (const GanttGraphData& entry : elementData) {
      const TimescaledGraphElementData* data = data_of(entry, histogramUnit);
      if (data != nullptr && dynamic_cast<const TimescaledHistogramGraphElement*>(entry.element) != nullptr) {
        sum += data->highestTotal();
      }
    }
    stackedMaximum = sum;
  }

  GraphAxes axes;
  // The visible part in content coordinates: it follows the horizontal scroll, while y starts at 0
  // whatever the vertical scroll.
  const rect_di visible{pane.scroll.x, 0.0, pane.rect.width, pane.rect.height};
  for (const GanttGraphData& entry : elementData) {
    const bool isHistogram = dynamic_cast<const TimescaledHistogramGraphElement*>(entry.element) != nullptr;
    const bool isCurve = dynamic_cast<const TimescaledLineGraphElement*>(entry.element) != nullptr;
    const TimescaledGraphElementData* data = data_of(entry, isHistogram ? histogramUnit : curveUnit);
    if ((!isHistogram && !isCurve) || data == nullptr) {
      continue;
    }
    // The stacked sum is handed to histograms alone; a curve's axis comes from its own data.
    const GraphAxis axis = graph_axis(visible, *data, platform, isHistogram ? stackedMaximum : std::nullopt);
    GraphAxis& kept = isHistogram ? axes.histogram : axes.curve;
    AxisValueKind& kind = isHistogram ? axes.histogramKind : axes.curveKind;
    (isHistogram ? axes.histograms : axes.curves).push_back({data, entry.element});
    if (axis.maximum > kept.maximum) {
      kept = axis;
    }
    kind = common_value_kind(kind, entry.element->quantity_data_tag, storepoint);
  }
  return axes;
}

} // namespace

// An empty previous kind, as before the first element, takes the field's kind. Two equal kinds
// other than 0 are kept; otherwise the result is empty and the axis writes plain numbers.
AxisValueKind common_value_kind(const AxisValueKind& previous, const ActivityDataTag& field,
                                const Storepoint* storepoint) {
  const auto kind = static_cast<std::size_t>(tag_type_data_variant_index(field, storepoint));
  if (!previous || (*previous != 0 && *previous == kind)) {
    return kind;
  }
  return std::nullopt;
}

// Draws one bar standing on base, in axis values, and returns a label if the mouse is inside it.
// The slot gives x, width and bottom edge, and the axis gives the scale.
std::optional<GraphHoverLabel> histogram_bar(const GraphAxis& axis, const rect_di& slot, double base, double value,
                                             std::string_view label, const ActivityDataTag& quantity,
                                             const Color& color, std::optional<double> limit, const Layout& layout,
                                             const Project& project, const Pane& pane, RenderPack& pack) {
  // Written as a negation so that NaN is turned away together with zero and negative values.
  if (!(value > 0.0) || !axis.drawable()) {
    return std::nullopt;
  }
  const double scale = axis.pixelsPerValue;
  const double bottom = slot.y + slot.height;
  // With scale 2, value 30, limit 20 and bottom 300, the red part runs from 240 to 260 and the bar
  // itself from 260 to 300. The red part ignores base, so a limit goes with base 0, as
  // side_by_side passes. A limit within 1e-5 of 0 counts as none.
  if (limit && value > *limit && std::abs(*limit) > smallest_limit) {
    const double over = std::round(value * scale);
    pack.push(DrawRectangle{{slot.x, bottom - over, slot.width, over - std::round(*limit * scale)},
                            std::nullopt,
                            Brush{SolidBrush{over_limit_color}}});
    value = *limit;
  }
  const double top = bottom - std::round((base + value) * scale);
  // The lower edge is rounded down while the top of the bar beneath is rounded to nearest, so
  // stacked bars meet or overlap by a pixel and show no gap. At base * scale = 4.5 the lower bar
  // ends 5 pixels up and this one starts at 4.
  const double height = bottom - std::floor(base * scale) - top;
  const rect_di bar{slot.x, top, slot.width, height};
  pack.push(DrawRectangle{bar, std::nullopt, Brush{SolidBrush{color}}});
  if (!pack.mouse.hasPosition) {
    return std::nullopt;
  }
  // The bar is in content coordinates, so the mouse position has to be converted before the two
  // are compared.
  const point_di m = pane.toContent(pack.mouse.position);
  if (!contains(m, bar)) {
    return std::nullopt;
  }
  return GraphHoverLabel{hover_text(label, value, quantity, layout, project), m};
}

std::optional<GraphHoverLabel> draw_histograms(const Graph& graph, std::span<const GraphEntry> histograms,
                                               const GraphAxis& axis, const TimeScale& timeScale,
                                               const Layout& layout, const Project& project, const Pane& pane,
                                               RenderPack& pack) {
  std::optional<GraphHoverLabel> hover;
  if (!axis.drawable()) {
    return hover;
  }
  const std::pair<DateTime, DateTime> range = visible_range(axis, timeScale);
  if (graph.histogramsStyle() == Graph::HistogramsStyle::SideBySide) {
    side_by_side(histograms, axis, timeScale, range, layout, project, pane, pack, hover);
  } else if (graph.histogramsStyle() == Graph::HistogramsStyle::Stacked) {
    stacked(histograms, axis, timeScale, range, layout, project, pane, pack, hover);
  }
  return hover;
}

// Draws each curve as a line through the running total at the ends of its periods. The returned
// label belongs to the last segment found under the mouse, so curves drawn later take precedence.
std::optional<GraphHoverLabel> draw_curves(std::span<const GraphEntry> curves, const GraphAxis& axis,
                                           const TimeScale& timeScale, const Layout& layout, const Project& project,
                                           const Pane& pane, RenderPack& pack) {
  std::optional<GraphHoverLabel> hover;
  if (!axis.drawable()) {
    return hover;
  }
  const std::pair<DateTime, DateTime> range = visible_range(axis, timeScale);
  const double bottom = axis.top + axis.height;
  const MouseState& mouse = pack.mouse;
  const point_di m = pane.toContent(mouse.position);
  for (const GraphEntry& entry : curves) {
    const TimescaledGraphElementData& data = *entry.data;
    if (data.periods().empty()) {
      continue;
    }
    GraphPeriodCursor c = GraphPeriodCursor::over(range, data);
    if (!c.valid()) {
      continue;
    }
    // The running total starts with the periods left of the view.
    double total = 0.0;
    // With totals 5, 2 and 4 before index 3, the curve starts from 11. The bound is needed because
    // a cursor can begin at or past the data's end, where its index is no longer a period.
    for (std::int32_t i = 0; i < std::min(c.index, period_count(data)); ++i) {
      total += data.totalAt(i);
    }
    std::vector<point_di> points;
    // The curve rises from the zero line only where its first period is in the walk. When the view
    // starts later, its first point is the end of a period and carries the total so far.
    if (c.index == 0 && has_value(data, 0)) {
      points.push_back({timeScale.toDayX(c.current), bottom});
    }
    bool hovered = false;
    for (; c.valid(); c.step()) {
      const double xs = timeScale.toDayX(c.current) - 1;
      const double xe = timeScale.toDayX(plus_units(c.current, 1, c.unit)) - 1;
      const double previous = total;
      // Added before the test below, with previous keeping the total that belongs to the point
      // before.
      total += value_at(data, c.index);
      if (!has_value(data, c.index)) {
        continue;
      }
      // After periods without a value the line is carried level to the start of this one, so the
      // rise is drawn inside the period it belongs to and not as a slope across the gap. The
      // starting point on the zero line is just 1 pixel from xs and so adds no extra point.
      if (!points.empty() && std::abs(points.back().x - xs) > 1) {
        points.push_back({xs, points.back().y});
      }
      points.push_back({xe, bottom - total * axis.pixelsPerValue});
      if (points.size() >= 2 && mouse.hasPosition) {
        const point_di last = points.back();
        const point_di before = points[points.size() - 2];
        if (near_segment(m, before, last)) {
          hovered = true;
          // The label snaps to the nearer end of the segment and shows the total there; at equal
          // distance the later point wins.
          const bool nearerLast = distance2(m, last) <= distance2(m, before);
          hover = GraphHoverLabel{hover_text(entry.element->name, nearerLast ? total : previous,
                                             entry.element->quantity_data_tag, layout, project),
                                  nearerLast ? last : before};
        }
      }
    }
    const double thicker = hovered ? 4.0 : 0.0;
    // The pale halo is pushed first, so it lies under the coloured line and sets it off from what
    // it crosses. It takes a copy of the points, because the second push moves them away. A
    // hovered curve grows from 5 and 3 pixels to 9 and 7.
    pack.push(DrawPolyline{points, Pen{curve_halo_color, 5.0 + thicker, 0, 0}});
    pack.push(DrawPolyline{std::move(points), Pen{element_color(*entry.element), 3.0 + thicker, 0, 0}});
  }
  return hover;
}

void graph_time_axis(const GraphAxis& axis, const Layout& layout, const TimeScale& timeScale, const Pane& pane,
                     RenderPack& pack) {
  Tier tier;
  tier.show = true;
  // The tier counts in the axis's unit, which graph_axis took from the data, so its divisions
  // match the periods drawn above it.
  tier.scale = GregorianScale{axis.unit};
  tier.background_color = time_axis_background;
  tier.font = Font("<default gui>", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false);
  tier.font_color = time_axis_text;
  draw_timescale_tier(tier, timeScale, {pane.scroll.x, axis.top + axis.height, pane.rect.width, time_axis_height},
                      pane.scroll.x, layout, pack);
}

void timescaled_graph(const Graph* graph, std::span<const GanttGraphData> elementData, const Project& project,
                      const Layout& layout, std::span<const Calendar* const> calendars, const TimeScale& timeScale,
                      const Pane& pane, RenderPack& pack) {
  if (graph == nullptr) {
    return;
  }
  // The shading and the sightlines come before the graph's scope is opened. They therefore lie
  // behind the bars and curves, and take the pane's scroll into account themselves.
  if (graph->showNonWorkingDays()) {
    if (const Timescaling* timescaling = get_timescaling(layout)) {
      common_nonworking_days(calendars, project, *timescaling, timeScale, pane, pack);
    }
  }
  if (graph->showSightlines()) {
    graph_sightlines(layout, timeScale, pane, pack);
  }

  begin_pane(pack, pane, graph_scope);
  pack.beginGroup(graph_group);
  // Text cannot be measured without a platform, so the plot is left out, but the group and scope
  // are still closed and the legend is still drawn.
  if (pack.platform) {
    const GraphAxes axes = graph_axes(*graph, elementData, project, layout, timeScale, pane, *pack.platform);
    // Both grids go under the bars, the bars under the curves, and the value axes over them all,
    // so labels stay readable where the data runs beneath them.
    if (!axes.histograms.empty()) {
      draw_histogram_grid(axes.histogram, pack);
    }
    if (!axes.curves.empty()) {
      draw_curve_grid(axes.curve, pack);
    }
    std::optional<GraphHoverLabel> hover;
    if (!axes.histograms.empty()) {
      hover = draw_histograms(*graph, axes.histograms, axes.histogram, timeScale, layout, project, pane, pack);
    }
    if (!axes.curves.empty()) {
      if (auto curveHover = draw_curves(axes.curves, axes.curve, timeScale, layout, project, pane, pack)) {
        // Curves lie over the bars, so a curve under the mouse takes the label from a bar.
        hover = std::move(curveHover);
      }
    }
    if (!axes.curves.empty()) {
      draw_curve_axis(axes.curve, axes.curveKind, *pack.platform, pack);
    }
    if (!axes.histograms.empty()) {
      draw_histogram_axis(axes.histogram, axes.histogramKind, *pack.platform, pack);
    }
    if (!axes.histograms.empty() || !axes.curves.empty()) {
      // Histograms and curves can count in different units, but there is one time axis: it follows
      // the sort with the greater maximum, and the histograms at a tie.
      graph_time_axis(axes.curve.maximum > axes.histogram.maximum ? axes.curve : axes.histogram, layout, timeScale,
                      pane, pack);
    }
    // Drawn last inside the scope, so the tooltip covers the axes and its point is still in
    // content coordinates.
    if (hover) {
      tooltip_at(std::move(hover->text), hover->point, pane, pack);
    }
  }
  pack.endGroup(graph_group);
  // Scopes and groups nest, so they are closed in the reverse order of their opening and with the
  // same names.
  end_scope(pack, graph_scope);

  // The legend has a pane of its own with no scroll, so it stays in the bottom 30 pixels while the
  // graph moves.
  const Pane legend{"timescaled_graph_legend",
                    {pane.rect.x, pane.rect.y + pane.rect.height - legend_height, pane.rect.width, legend_height},
                    {0.0, 0.0}};
  begin_pane(pack, legend, legend_scope);
  double x = legend_start;
  for (const auto& element : graph->elements()) {
    // An entry 53 wide at x = 5 puts the next one at 78. An element that draws nothing still moves
    // x on by the gap of 20.
    x += legend_entry(*element, x, legend, pack) + legend_gap;
  }
  end_scope(pack, legend_scope);
}

} // namespace tvx::render
