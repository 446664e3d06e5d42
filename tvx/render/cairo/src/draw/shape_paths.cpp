#include "tvx/render/cairo/draw/shape_paths.hpp"

#include "tvx/render/cairo/draw/snapping.hpp"

#include <numbers>

namespace tvx::render::cairo {

namespace {

double shape_pen_width(const std::optional<Pen>& pen) { return pen ? pen->width : 0.0; }

// The circle's centre on the pixel grid of the pen, and its radius.
struct SnappedCircle {
  double x, y, radius;
};

SnappedCircle snap_circle(point_di center, double radius, double deviceWidth, cairo_t* cr) {
  const point_di c = snap_point(center, deviceWidth, cr);
  const double half = ((c.y + radius) - (c.y - radius)) / 2;
  return {c.x - radius + half, c.y - radius + half, half};
}

} // namespace

double add_polygon_path(const DrawPolygon& c, cairo_t* context) {
  const SnappedWidth width = snap_line_width(shape_pen_width(c.pen), context);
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
  if (c.closed == 1) {
    cairo_close_path(context);
  }
  return width.user;
}

} // namespace tvx::render::cairo
