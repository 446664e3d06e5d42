/*
 * Builds cairo paths for polygons, circles and arcs on the pen's pixel grid, and works out which
 * device pixels such shapes can touch. Both sides snap with the same pen width, so a reach
 * describes the path the matching add function makes; a change to one must be made in the other.
 * The add functions neither stroke nor fill: they append to the context's current path and return
 * the snapped pen width in user units for the caller's stroke. An empty reach means that no bound
 * is known, not that nothing is painted.
 */
#include "tvx/render/cairo/draw/shape_paths.hpp"

#include "tvx/render/cairo/draw/snapping.hpp"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tvx::render::cairo {

namespace {

double shape_pen_width(const std::optional<Pen>& pen) { return pen ? pen->width : 0.0; }

// The circle's centre on the pixel grid of the pen, and its radius.
struct SnappedCircle {
  double x, y, radius;
};

// The half height equals the radius but for floating-point rounding, and the centre carries that
// rounding too. Path and reach both come through here so that they agree.
SnappedCircle snap_circle(point_di center, double radius, double deviceWidth, cairo_t* cr) {
  const point_di c = snap_point(center, deviceWidth, cr);
  const double half = ((c.y + radius) - (c.y - radius)) / 2;
  return {c.x - radius + half, c.y - radius + half, half};
}

// Device coordinates beyond this are left alone.
constexpr double reach_most = 1e12;

// The pixels of the device box (x0, y0) - (x1, y1), rounded outwards.
std::optional<PixelReach> reach_of(double x0, double y0, double x1, double y1) {
  // Written as a negated test so that NaN, which fails every comparison, is turned away too;
  // casting it or a huge value to an integer would be undefined.
  if (!(std::abs(x0) < reach_most && std::abs(y0) < reach_most && std::abs(x1) < reach_most &&
        std::abs(y1) < reach_most)) {
    return std::nullopt;
  }
  return PixelReach{static_cast<std::int64_t>(std::floor(x0)), static_cast<std::int64_t>(std::floor(y0)),
                    static_cast<std::int64_t>(std::ceil(x1)), static_cast<std::int64_t>(std::ceil(y1))};
}

// The circle of a circle or an arc as its path makes it, grown by half the
// pen: cairo's curves keep within a tenth of a pixel of it, and half a
// pixel more is allowed.
std::optional<PixelReach> disc_reach(point_di center, double radius, const std::optional<Pen>& pen,
                                     cairo_t* context) {
  // Without a pen the width is 0, which snaps to one device pixel, so the centre still lands on
  // half pixels; only the growth below leaves the absent pen out.
  const SnappedWidth width = snap_line_width(shape_pen_width(pen), context);
  const SnappedCircle circle = snap_circle(center, radius, width.device, context);
  double x = circle.x;
  double y = circle.y;
  cairo_user_to_device(context, &x, &y);
  double rx = circle.radius;
  double ry = circle.radius;
  cairo_user_to_device_distance(context, &rx, &ry);
  const double grow = (pen ? width.device / 2 : 0.0) + 0.5;
  // A mirroring matrix makes these distances negative. With a pen of 3 device pixels the growth is
  // 1.5 + 0.5 = 2.
  rx = std::abs(rx) + grow;
  ry = std::abs(ry) + grow;
  return reach_of(x - rx, y - ry, x + rx, y + ry);
}

} // namespace

std::optional<PixelReach> circle_pixel_reach(const DrawCircle& circle, cairo_t* context) {
  return disc_reach(circle.center, circle.radius, circle.pen, context);
}

std::optional<PixelReach> arc_pixel_reach(const DrawArc& arc, cairo_t* context) {
  return disc_reach(arc.center, arc.radius, arc.pen, context);
}

double add_polygon_path(const DrawPolygon& c, cairo_t* context) {
  const SnappedWidth width = snap_line_width(shape_pen_width(c.pen), context);
  // Too few points add nothing and leave any path already there as it is.
  if (c.points.size() < 3) {
    return width.user;
  }
  const point_di first = snap_point(c.points.front(), width.device, context);
  cairo_move_to(context, first.x, first.y);
  for (std::size_t i = 1; i < c.points.size(); ++i) {
    const point_di p = snap_point(c.points[i], width.device, context);
    cairo_line_to(context, p.x, p.y);
  }
  cairo_close_path(context);
  return width.user;
}

double add_circle_path(const DrawCircle& c, cairo_t* context) {
  const SnappedWidth width = snap_line_width(shape_pen_width(c.pen), context);
  const SnappedCircle circle = snap_circle(c.center, c.radius, width.device, context);
  cairo_arc(context, circle.x, circle.y, circle.radius, 0, 2 * std::numbers::pi);
  return width.user;
}

double add_arc_path(const DrawArc& c, cairo_t* context) {
  const SnappedWidth width = snap_line_width(shape_pen_width(c.pen), context);
  const SnappedCircle circle = snap_circle(c.center, c.radius, width.device, context);
  if (c.direction == 0) {
    cairo_arc(context, circle.x, circle.y, circle.radius, c.startAngle, c.endAngle);
  } else if (c.direction == 1) {
    cairo_arc_negative(context, circle.x, circle.y, circle.radius, c.startAngle, c.endAngle);
  }
  // On a path that was empty before, this joins the arc's ends by a straight chord, not through
  // the centre.
  if (c.closed == 1) {
    cairo_close_path(context);
  }
  return width.user;
}

std::optional<PixelReach> polygon_pixel_reach(const DrawPolygon& polygon, cairo_t* context) {
  // Past the geometry: cairo strokes on a grid of 1/256 pixel.
  constexpr double slack = 1.0 / 16;
  const SnappedWidth width = snap_line_width(shape_pen_width(polygon.pen), context);
  boost::container::small_vector<point_di, 8> points;
  for (const point_di& p : polygon.points) {
    const point_di snapped = snap_point_in_device(p, width.device, context);
    // Points that snap together are merged: an edge of length zero would make the cosine below 0 /
    // 0. The loop after this does the same for a last point that repeats the first.
    if (points.empty() || snapped.x != points.back().x || snapped.y != points.back().y) {
      points.push_back(snapped);
    }
  }
  while (points.size() > 1 && points.front().x == points.back().x && points.front().y == points.back().y) {
    points.pop_back();
  }
  const std::size_t n = points.size();
  if (n < 3) {
    return std::nullopt;
  }
  const double half = polygon.pen ? width.device / 2 : 0.0;
  // Join and mitre limit are read from the context, so they must already be those the stroke will
  // use.
  const bool mitred = cairo_get_line_join(context) == CAIRO_LINE_JOIN_MITER;
  const double limit = cairo_get_miter_limit(context);
  double x0 = std::numeric_limits<double>::infinity();
  double y0 = x0;
  double x1 = -x0;
  double y1 = -x0;
  for (std::size_t i = 0; i < n; ++i) {
    const point_di& at = points[i];
    double reach = half;
    if (half > 0 && mitred) {
      // Adding n before subtracting keeps the unsigned index from wrapping at the first point.
      const point_di& before = points[(i + n - 1) % n];
      const point_di& after = points[(i + 1) % n];
      const double ax = before.x - at.x, ay = before.y - at.y;
      const double bx = after.x - at.x, by = after.y - at.y;
      const double cosine = (ax * bx + ay * by) / (std::hypot(ax, ay) * std::hypot(bx, by));
      // Half-angle formula for the angle between the two edges; the clamp catches a cosine that
      // rounding took just above 1.
      const double sineOfHalf = std::sqrt(std::max(0.0, (1 - cosine) / 2));
      // Mitred while the mitre stays within the limit (a hair over it
      // counts as mitred: a longer reach is never wrong); bevelled beyond.
      if (sineOfHalf > 1e-9 && 1 / sineOfHalf <= limit * (1 + 1e-6)) {
        // For a right angle the cosine is 0 and the sine of half 0.707, so a 2 pixel pen reaches 1
        // / 0.707 = 1.414 pixels from the corner.
        reach = half / sineOfHalf;
      }
    }
    reach += slack;
    x0 = std::min(x0, at.x - reach);
    y0 = std::min(y0, at.y - reach);
    x1 = std::max(x1, at.x + reach);
    y1 = std::max(y1, at.y + reach);
  }
  return reach_of(x0, y0, x1, y1);
}

} // namespace tvx::render::cairo
