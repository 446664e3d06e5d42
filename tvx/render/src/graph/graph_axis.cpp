/*
 * Works out the value axis of a graph plot and draws its grid, labels and ticks. graph_axis picks
 * a round step from the data's top value and the room for text, raises the maximum to a grid line
 * and derives the pixels per value. The draw functions then walk the multiples of that step. An
 * axis without usable figures is not drawable and yields no grid and no labels. Grids are meant to
 * be pushed before the axis labels, whose translucent background covers them.
 */
#include "tvx/render/graph/graph_axis.hpp"

#include "tvx/core/layout/graph_element.hpp"
#include "tvx/render/platform/platform_specifics.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tvx::render {
namespace {

constexpr double headroom = 15.0;
// Room for the 20-pixel time axis and the 30-pixel legend that timescaled_graph puts under the
// plot; it has to agree with the footer_height there.
constexpr double footroom = 50.0;
constexpr double tick_length = 4.0;
// Steps this small label nothing.
constexpr double smallest_labelled_step = 1e-7;
// A maximum is raised to the next grid line when it lies further than this
// above the last one.
constexpr double raise_tolerance = 0.1;
// Far more grid lines than any plot can hold: a bound for the loops.
constexpr std::int64_t most_grid_lines = 100'000;

constexpr Color histogram_grid_color{0.829f, 0.829f, 0.829f, 1.0f};
constexpr Color curve_grid_color{0.929f, 0.929f, 0.929f, 1.0f};
constexpr Color histogram_text_color{0.3f, 0.3f, 0.3f, 1.0f};
constexpr Color curve_text_color{0.2f, 0.2f, 0.2f, 1.0f};
constexpr Color label_background{1.0f, 1.0f, 1.0f, 0.8627451f};

Pen thin(const Color& color) { return Pen{color, 1.0, 0, 0}; }

// With a step of 20, 87 is 7 over a line and becomes 87 + 20 - 7 = 100, while 100.05 is within the
// tolerance and stays. A step of 0, as nice_step gives for no data, leaves the value alone.
double raised_to_step(double value, double step) {
  if (!(step > 0.0)) {
    return value;
  }
  const double over = std::fmod(value, step);
  return std::abs(over) > raise_tolerance ? value + step - over : value;
}

// The total over the periods is where a running curve ends, which is the height its axis must
// hold.
double accumulated_total(const TimescaledGraphElementData& data) {
  double total = 0.0;
  const auto count = static_cast<std::int32_t>(data.periods().size());
  for (std::int32_t i = 0; i < count; ++i) {
    total += data.totalAt(i);
  }
  return total;
}

bool accumulates(const TimescaledGraphElementData& data) {
  const auto* line = dynamic_cast<const TimescaledLineGraphElement*>(data.element());
  return line != nullptr && line->accumulate;
}

// Value 0 lies on the bottom edge of the plot, and y falls as the value grows.
double y_of(const GraphAxis& axis, double value) { return axis.top + axis.height - value * axis.pixelsPerValue; }

// Calls visit(value) for the grid values first * step, (first + 1) * step,
// ... below maximum + step.
template <class Visit>
void for_each_grid_value(const GraphAxis& axis, std::int64_t first, Visit&& visit) {
  if (!axis.drawable()) {
    return;
  }
  // Multiplying the index, instead of adding the step repeatedly, keeps rounding errors from
  // building up along the axis.
  for (std::int64_t k = first; k < most_grid_lines; ++k) {
    const double v = static_cast<double>(k) * axis.step;
    // For a maximum of 100 and a step of 20 the last value is 100, as 120 is not below 120. A
    // maximum left at 100.05 by the tolerance also gets the line at 120.
    if (!(v < axis.maximum + axis.step)) {
      break;
    }
    visit(v);
  }
}

void draw_grid(const GraphAxis& axis, const Color& color, RenderPack& pack) {
  for_each_grid_value(axis, 0, [&](double v) {
    const double y = y_of(axis, v);
    pack.push(DrawLine{{axis.x, y}, {axis.x + axis.width, y}, thin(color)});
  });
}

bool labelled(const GraphAxis& axis) { return axis.drawable() && std::abs(axis.step) >= smallest_labelled_step; }

NativeFont default_font(PlatformSpecifics& platform) { return platform.toNativeFont(platform.systemFonts.defaultGui); }

} // namespace

// The loops and divisions by the step rely on this test. NaN fails the > comparisons, so it counts
// as not drawable too.
bool GraphAxis::drawable() const {
  return maximum > 0.0 && std::isfinite(maximum) && step > 0.0 && std::isfinite(step) && pixelsPerValue > 0.0 &&
         std::isfinite(pixelsPerValue);
}

double nice_step(double range, double divisions) {
  const double raw = range / divisions;
  // An empty, negative or non-finite range gives step 0, which makes the axis not drawable.
  if (!(raw > 0.0) || !std::isfinite(raw)) {
    return 0.0;
  }
  const double d = std::pow(10.0, std::floor(std::log10(raw)));
  double f = std::round(raw / d);
  // The leading digit becomes 1, 2, 5 or 10. A range of 87 in 5 divisions gives raw 17.4, d 10 and
  // digit 2, so the step is 20. Rounding can also go down: 70 in 5 divisions gives raw 14 and step
  // 10, hence 7 divisions.
  f = f > 5.0 ? 10.0 : (f > 2.0 ? 5.0 : (f > 1.0 ? 2.0 : f));
  return f * d;
}

GraphAxis graph_axis(const rect_di& visible, const TimescaledGraphElementData& data, PlatformSpecifics& platform,
                     std::optional<double> forcedMaximum) {
  GraphAxis axis;
  axis.x = visible.x;
  axis.top = visible.y + headroom;
  axis.width = visible.width;
  axis.height = visible.height - headroom - footroom;
  axis.unit = data.unit();

  const double lineHeight = platform.fontExtents(default_font(platform)).height + 5.0;
  int l = 5;
  // Takes the largest count up to 5 whose divisions are as high as a line of text. For a line
  // height of 20 and a plot of 70, 14 and 18 are too low and 23 fits, so l ends at 3.
  while (l > 1 && lineHeight > std::round(axis.height / l)) {
    --l;
  }
  // Tall plots get more lines: a height of 1400 gives 5 * 3 = 15. Below 250 the second term is no
  // more than 0, and l, being at least 1, keeps the divisor positive.
  const double divisions = std::max(static_cast<double>(l), 5.0 * std::round(axis.height / 500.0));

  // A running total overrides the forced maximum, which the graph passes for stacked histograms.
  const double top = accumulates(data) ? accumulated_total(data) : forcedMaximum.value_or(data.highestTotal());
  axis.step = nice_step(top, divisions);
  axis.maximum = raised_to_step(top, axis.step);
  const double scale = axis.height / axis.maximum;
  // A zero maximum makes the quotient above infinite or NaN; it is replaced by 0, so drawable() is
  // false.
  axis.pixelsPerValue = axis.maximum > 0.0 && std::isfinite(scale) ? scale : 0.0;
  return axis;
}

void draw_histogram_grid(const GraphAxis& axis, RenderPack& pack) { draw_grid(axis, histogram_grid_color, pack); }

void draw_curve_grid(const GraphAxis& axis, RenderPack& pack) { draw_grid(axis, curve_grid_color, pack); }

void draw_histogram_axis(const GraphAxis& axis, const AxisValueKind& kind, PlatformSpecifics& platform,
                         RenderPack& pack) {
  if (!labelled(axis)) {
    return;
  }
  const NativeFont font = default_font(platform);
  // The label half-way up the plot is the other candidate for the widest.
  const double steps = std::min(std::trunc(axis.pixelsPerValue / axis.step), static_cast<double>(most_grid_lines));
  const double half = static_cast<double>(static_cast<std::int64_t>(steps) / 2) * axis.step;
  const double w = std::max(platform.textExtents(text_view(axis_label(kind, axis.maximum)), font).width,
                            platform.textExtents(text_view(axis_label(kind, half)), font).width);
  const double edge = axis.x + w + 10.0;
  const double bottom = axis.top + axis.height;
  // The background starts at y 0, above the headroom, and is pushed before the texts so that it
  // dims the grid without covering them.
  pack.push(DrawRectangle{{axis.x, 0.0, w + 10.0, bottom}, std::nullopt, Brush{SolidBrush{label_background}}});
  pack.push(DrawLine{{edge, 0.0}, {edge, bottom}, thin(histogram_text_color)});
  // Starts at 1, so the zero line gets no label.
  for_each_grid_value(axis, 1, [&](double v) {
    const double y = y_of(axis, v);
    Text text = axis_label(kind, v);
    const TextExtents e = platform.textExtents(text_view(text), font);
    // Labels end 5 pixels left of the edge, which leaves room for the 4-pixel ticks. yBearing is
    // negative for text above its baseline, so the baseline drops by half the text height and the
    // label is centred on its line.
    pack.push(DrawCachedText{{axis.x + w + 5.0 - e.width, y - e.yBearing * 0.5}, std::move(text), font,
                             histogram_text_color});
    pack.push(DrawLine{{edge - tick_length, y}, {edge, y}, thin(histogram_text_color)});
  });
}

void draw_curve_axis(const GraphAxis& axis, const AxisValueKind& kind, PlatformSpecifics& platform,
                     RenderPack& pack) {
  if (!labelled(axis)) {
    return;
  }
  const NativeFont font = default_font(platform);
  const double w = platform.textExtents(text_view(axis_label(kind, axis.maximum)), font).width;
  // The mirror of the histogram axis, at the right side: labels end 10 pixels before the plot's
  // edge, so the widest starts 10 pixels after this line, clear of the ticks.
  const double edge = axis.x + axis.width - w - 20.0;
  const double bottom = axis.top + axis.height;
  pack.push(DrawRectangle{{edge, 0.0, w + 20.0, bottom}, std::nullopt, Brush{SolidBrush{label_background}}});
  pack.push(DrawLine{{edge, 0.0}, {edge, bottom}, thin(curve_text_color)});
  for_each_grid_value(axis, 1, [&](double v) {
    const double y = y_of(axis, v);
    Text text = axis_label(kind, v);
    const TextExtents e = platform.textExtents(text_view(text), font);
    pack.push(DrawCachedText{{axis.x + axis.width - e.width - 10.0, y - e.yBearing * 0.5}, std::move(text), font,
                             curve_text_color});
    pack.push(DrawLine{{edge, y}, {edge + tick_length, y}, thin(curve_text_color)});
  });
}

} // namespace tvx::render
