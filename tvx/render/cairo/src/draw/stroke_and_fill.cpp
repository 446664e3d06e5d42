#include "tvx/render/cairo/draw/stroke_and_fill.hpp"

#include "tvx/render/cairo/draw/axis_dashes.hpp"
#include "tvx/render/cairo/draw/hatch_pattern.hpp"
#include "tvx/render/cairo/draw/painted_runs.hpp"
#include "tvx/render/cairo/draw/path_trimming.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <numbers>
#include <optional>
#include <span>
#include <variant>

namespace tvx::render::cairo {

namespace {

// Dash lengths in multiples of the line width, by dash style; styles beyond
// the table (the transparent style included) leave the dash alone.
constexpr std::array<double, 2> dot{1, 1};
constexpr std::array<double, 2> long_dash{5, 1};
constexpr std::array<double, 2> short_dash{3, 1};
constexpr std::array<double, 4> dot_dash{1, 1, 3, 1};
constexpr std::array<std::span<const double>, 5> dash_patterns{
    std::span<const double>{}, std::span<const double>(dot), std::span<const double>(long_dash),
    std::span<const double>(short_dash), std::span<const double>(dot_dash)};

constexpr std::array<cairo_antialias_t, 5> antialias_modes{CAIRO_ANTIALIAS_DEFAULT, CAIRO_ANTIALIAS_NONE,
                                                           CAIRO_ANTIALIAS_FAST, CAIRO_ANTIALIAS_GOOD,
                                                           CAIRO_ANTIALIAS_BEST};

void set_dash(std::int32_t style, double width, cairo_t* context) {
  if (style < 0 || static_cast<std::size_t>(style) >= dash_patterns.size()) {
    return;
  }
  const std::span<const double> pattern = dash_patterns[static_cast<std::size_t>(style)];
  std::array<double, 4> lengths{};
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    lengths[i] = pattern[i] * width;
  }
  cairo_set_dash(context, lengths.data(), static_cast<int>(pattern.size()), 0.0);
}

// Forgets the runs in reach of the current path's stroke.
void forget_under_stroke(cairo_t* context, PaintedRuns& runs) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  cairo_path_extents(context, &x0, &y0, &x1, &y1);
  const double miter = cairo_get_line_join(context) == CAIRO_LINE_JOIN_MITER ? cairo_get_miter_limit(context) : 1.0;
  runs.forget(context, x0, y0, x1, y1, cairo_get_line_width(context) / 2 * std::max(std::numbers::sqrt2, miter));
}

bool bounded_by_stroke(cairo_operator_t op) {
  return op != CAIRO_OPERATOR_IN && op != CAIRO_OPERATOR_OUT && op != CAIRO_OPERATOR_DEST_IN &&
         op != CAIRO_OPERATOR_DEST_ATOP;
}

} // namespace

void stroke_with_pen(const Pen& pen, double width, cairo_t* context, PaintedRuns* runs, bool closedOrCurved,
                     StretchPixelTarget* pixels) {
  // A wholly transparent pen leaves every pixel as it was under the over
  // operator (a bar drawn without its outline has one): only the path goes,
  // as a stroke takes it.
  if (pen.color.alpha <= 0.0f && cairo_get_operator(context) == CAIRO_OPERATOR_OVER) {
    cairo_new_path(context);
    return;
  }
  cairo_save(context);
  cairo_set_line_width(context, width);
  set_dash(pen.style, width, context);
  if (pen.antialias >= 0 && static_cast<std::size_t>(pen.antialias) < antialias_modes.size()) {
    cairo_set_antialias(context, antialias_modes[static_cast<std::size_t>(pen.antialias)]);
  }
  // A path wholly outside the clip (a relationship line passing beside the
  // view) is dropped by the trimming, and stroking nothing paints nothing
  // under an operator bounded by what it paints (not so IN, OUT, DEST_IN
  // and DEST_ATOP, which clear the clip's other pixels).
  bool cut = false;
  if (!trim_path_to_clip(context, &cut, pixels) && bounded_by_stroke(cairo_get_operator(context))) {
    cairo_restore(context);
    return;
  }
  cairo_set_source_rgba(context, pen.color.red, pen.color.green, pen.color.blue, pen.color.alpha);
  // Only a line cut to the view asks for and records the runs: one wholly
  // inside rarely repeats another's pixels, and every run recorded costs
  // each later line and end symbol a look to forget it. Such a line forgets
  // what it may paint over before it paints.
  const bool keepsRuns = cut && runs != nullptr;
  if (!keepsRuns && runs != nullptr && !runs->empty() && cairo_has_current_point(context)) {
    forget_under_stroke(context, *runs);
  }
  if (cut || !closedOrCurved) {
    paint_axis_dashes(context, keepsRuns ? runs : nullptr, pixels);
  }
  if (keepsRuns && !runs->empty() && cairo_has_current_point(context)) {
    forget_under_stroke(context, *runs);
  }
  cairo_stroke(context);
  cairo_restore(context);
}

void fill_with_brush(const Brush& fill, bool preserve, cairo_t* context, double deviceScale) {
  if (const auto* solid = std::get_if<SolidBrush>(&fill)) {
    cairo_set_source_rgba(context, solid->color.red, solid->color.green, solid->color.blue, solid->color.alpha);
  } else {
    cairo_set_source(context, hatch_pattern(std::get<HatchBrush>(fill), context, deviceScale));
  }
  if (preserve) {
    cairo_fill_preserve(context);
  } else {
    cairo_fill(context);
  }
}

} // namespace tvx::render::cairo
