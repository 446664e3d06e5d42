#include "tvx/render/cairo/draw/curve_flattening.hpp"

#include <algorithm>
#include <array>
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

namespace {

// The flattenings of the last curve shapes met: a chart's corner arcs take
// a few radii and turns, flattened alike wherever they lie. An entry holds
// the points of the curve moved to start at the grid's origin: the halving
// moves with the curve step for step, so they are its points wherever it
// lies, and no change to a chart can make them stale.
class FlatteningMemo {
public:
  // The points after the start of the curve from the origin through b and
  // c to d, ending with d.
  const std::vector<FixedPoint>& points(FixedPoint b, FixedPoint c, FixedPoint d, double tolerance) {
    const std::uint64_t hash = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(b.x)) * 0x9E3779B1u) ^
                               (static_cast<std::uint64_t>(static_cast<std::uint32_t>(b.y)) * 0x85EBCA77u) ^
                               (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.x)) * 0xC2B2AE3Du) ^
                               (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.y)) * 0x27D4EB2Fu) ^
                               (static_cast<std::uint64_t>(static_cast<std::uint32_t>(d.x)) * 0x165667B1u) ^
                               (static_cast<std::uint64_t>(static_cast<std::uint32_t>(d.y)) * 0xD3A2646Cu);
    Entry& entry = entries_[(hash ^ (hash >> 29)) % entries_.size()];
    const auto same = [](FixedPoint p, FixedPoint q) { return p.x == q.x && p.y == q.y; };
    if (!entry.filled || !same(entry.b, b) || !same(entry.c, c) || !same(entry.d, d) ||
        entry.tolerance != tolerance) {
      entry.filled = true;
      entry.b = b;
      entry.c = c;
      entry.d = d;
      entry.tolerance = tolerance;
      entry.points.clear();
      flatten_curve({0, 0}, b, c, d, tolerance, entry.points);
    }
    return entry.points;
  }

private:
  struct Entry {
    bool filled = false;
    FixedPoint b{}, c{}, d{};
    double tolerance = 0;
    std::vector<FixedPoint> points;
  };
  std::array<Entry, 61> entries_;
};

} // namespace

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
  // The halving takes differences of the points: they too must stay well
  // inside the grid's range.
  const auto near = [&a](FixedPoint p) {
    constexpr std::int64_t reach = std::int64_t{1} << 30;
    return std::abs(std::int64_t{p.x} - a->x) < reach && std::abs(std::int64_t{p.y} - a->y) < reach;
  };
  if (!near(*b) || !near(*c) || !near(*d)) {
    return false;
  }
  thread_local FlatteningMemo memo;
  const auto from_a = [&a](FixedPoint p) { return FixedPoint{p.x - a->x, p.y - a->y}; };
  for (const FixedPoint& p : memo.points(from_a(*b), from_a(*c), from_a(*d), tolerance_)) {
    double x = to_pixels(p.x + a->x);
    double y = to_pixels(p.y + a->y);
    cairo_device_to_user(context_, &x, &y);
    points.push_back({x, y});
  }
  return true;
}

} // namespace tvx::render::cairo
