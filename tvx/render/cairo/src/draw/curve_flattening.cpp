#include "tvx/render/cairo/draw/curve_flattening.hpp"

#include <algorithm>
#include <cmath>

namespace tvx::render::cairo {

namespace {

constexpr double grid_steps = 256.0; // fixed-point steps a device pixel

double to_pixels(std::int32_t steps) { return steps / grid_steps; }

// The point halfway from a to b, rounded down on the grid as cairo halves.
FixedPoint halfway(FixedPoint a, FixedPoint b) { return {a.x + ((b.x - a.x) >> 1), a.y + ((b.y - a.y) >> 1)}; }

// The square of how far p lies from the chord a to d: from its foot on the
// chord, or from the nearer end when the foot falls beyond it.
double off_chord_squared(FixedPoint a, FixedPoint d, FixedPoint p) {
  double px = to_pixels(p.x - a.x);
  double py = to_pixels(p.y - a.y);
  if (a.x != d.x || a.y != d.y) {
    const double dx = to_pixels(d.x - a.x);
    const double dy = to_pixels(d.y - a.y);
    const double chord = dx * dx + dy * dy;
    const double along = px * dx + py * dy;
    if (along >= chord) {
      px -= dx;
      py -= dy;
    } else if (along > 0) {
      px -= along / chord * dx;
      py -= along / chord * dy;
    }
  }
  return px * px + py * py;
}

struct Cubic {
  FixedPoint a, b, c, d;
};

// Halves the cubic until its control points lie within the tolerance of
// its chord, appending each part's start but the first, as cairo does,
// and no point twice in a row.
void flatten_parts(const Cubic& cubic, double toleranceSquared, std::vector<FixedPoint>& points, FixedPoint& last) {
  if (std::max(off_chord_squared(cubic.a, cubic.d, cubic.b), off_chord_squared(cubic.a, cubic.d, cubic.c)) <
      toleranceSquared) {
    if (cubic.a.x != last.x || cubic.a.y != last.y) {
      points.push_back(cubic.a);
      last = cubic.a;
    }
    return;
  }
  const FixedPoint ab = halfway(cubic.a, cubic.b);
  const FixedPoint bc = halfway(cubic.b, cubic.c);
  const FixedPoint cd = halfway(cubic.c, cubic.d);
  const FixedPoint abc = halfway(ab, bc);
  const FixedPoint bcd = halfway(bc, cd);
  const FixedPoint middle = halfway(abc, bcd);
  flatten_parts({cubic.a, ab, abc, middle}, toleranceSquared, points, last);
  flatten_parts({middle, bcd, cd, cubic.d}, toleranceSquared, points, last);
}

} // namespace

void flatten_curve(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d, double tolerance,
                   std::vector<FixedPoint>& points) {
  FixedPoint last = a;
  flatten_parts({a, b, c, d}, tolerance * tolerance, points, last);
  points.push_back(d);
}

std::optional<CurveFlattening> CurveFlattening::of(cairo_t* context) {
  cairo_surface_t* target = cairo_get_group_target(context);
  double scaleX = 0, scaleY = 0;
  cairo_surface_get_device_scale(target, &scaleX, &scaleY);
  double offsetX = 0, offsetY = 0;
  cairo_surface_get_device_offset(target, &offsetX, &offsetY);
  // A shift by whole grid steps moves every point of the halving alike:
  // the points found without it are cairo's shifted back.
  const auto onSteps = [](double v) { return std::abs(v) < (1 << 22) && v * grid_steps == std::round(v * grid_steps); };
  if (scaleX != 1.0 || scaleY != 1.0 || !onSteps(offsetX) || !onSteps(offsetY)) {
    return std::nullopt;
  }
  return CurveFlattening(context, cairo_get_tolerance(context));
}

std::optional<FixedPoint> CurveFlattening::onGrid(double x, double y) const {
  cairo_user_to_device(context_, &x, &y);
  // Well inside the grid's range, so that no halving overflows.
  constexpr double limit = 1 << 22;
  if (!(std::abs(x) < limit && std::abs(y) < limit)) {
    return std::nullopt;
  }
  return FixedPoint{static_cast<std::int32_t>(std::nearbyint(x * grid_steps)),
                    static_cast<std::int32_t>(std::nearbyint(y * grid_steps))};
}

bool CurveFlattening::flatten(UserPoint from, const cairo_path_data_t* curve, std::vector<UserPoint>& points) {
  const std::optional<FixedPoint> a = onGrid(from.x, from.y);
  const std::optional<FixedPoint> b = onGrid(curve[0].point.x, curve[0].point.y);
  const std::optional<FixedPoint> c = onGrid(curve[1].point.x, curve[1].point.y);
  const std::optional<FixedPoint> d = onGrid(curve[2].point.x, curve[2].point.y);
  if (!a || !b || !c || !d) {
    return false;
  }
  steps_.clear();
  flatten_curve(*a, *b, *c, *d, tolerance_, steps_);
  for (const FixedPoint& p : steps_) {
    double x = to_pixels(p.x);
    double y = to_pixels(p.y);
    cairo_device_to_user(context_, &x, &y);
    points.push_back({x, y});
  }
  return true;
}

} // namespace tvx::render::cairo
