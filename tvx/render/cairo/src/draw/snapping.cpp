/*
 * Rounds pen widths, points and rectangles to device pixels under the context's current matrix,
 * and gives them back in user units or, where asked, in device units. The pen width has to be
 * snapped first, because whether it is odd or even decides if coordinates land on half pixels or
 * on pixel edges. Results hold only while the matrix stays the same.
 */
#include "tvx/render/cairo/draw/snapping.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tvx::render::cairo {

namespace {

// Half a pixel for odd device widths, so such lines cover whole pixels.
double pixel_centre_offset(double deviceWidth) {
  return (static_cast<std::int64_t>(deviceWidth) % 2 != 0) ? 0.5 : 0.0;
}

point_di device_with_offset(point_di point, double offset, cairo_t* context) {
  cairo_user_to_device(context, &point.x, &point.y);
  // At 10.3 with a 1 pixel pen this gives 10 - 0.5 = 9.5, so the line covers exactly the pixel
  // from 9 to 10.
  point.x = std::round(point.x) - offset;
  point.y = std::round(point.y) - offset;
  return point;
}

point_di snap_with_offset(point_di point, double offset, cairo_t* context) {
  point = device_with_offset(point, offset, context);
  cairo_device_to_user(context, &point.x, &point.y);
  return point;
}

} // namespace

SnappedWidth snap_line_width(double width, cairo_t* context) {
  double dx = width;
  double dy = width;
  cairo_user_to_device_distance(context, &dx, &dy);
  // The small bias sends exact halves down, so 2.5 becomes 2; a zero width still becomes one
  // pixel.
  const double device = std::max(std::round(dx - 0.00001), 1.0);
  double ux = device;
  double uy = device;
  cairo_device_to_user_distance(context, &ux, &uy);
  return {device, uy};
}

point_di snap_point(point_di point, double deviceWidth, cairo_t* context) {
  return snap_with_offset(point, pixel_centre_offset(deviceWidth), context);
}

point_di snap_point_in_device(point_di point, double deviceWidth, cairo_t* context) {
  return device_with_offset(point, pixel_centre_offset(deviceWidth), context);
}

SnappedPenRect snap_rect_for_pen(const rect_di& rect, double penWidth, cairo_t* context) {
  const SnappedWidth width = snap_line_width(penWidth, context);
  const double offset = pixel_centre_offset(width.device);
  const point_di first = snap_with_offset(rect.position(), offset, context);
  const point_di second = snap_with_offset(rect.bottomRight(), offset, context);
  return {width.user, {first.x, first.y, second.x, second.y}};
}

// With no offset the corners fall on pixel edges, whereas a pen of odd width would put them on
// half pixels.
SnappedCorners snap_rect(const rect_di& rect, cairo_t* context) {
  const point_di first = snap_with_offset(rect.position(), 0.0, context);
  const point_di second = snap_with_offset(rect.bottomRight(), 0.0, context);
  return {first.x, first.y, second.x, second.y};
}

} // namespace tvx::render::cairo
