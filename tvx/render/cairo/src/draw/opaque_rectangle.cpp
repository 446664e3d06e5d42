/*
 * Draws a filled, outlined rectangle by storing pixels directly when the result is certain to be
 * opaque and to end on whole pixels. store_opaque_rectangle checks the context, then the snapped
 * shape, then the target and its edges, and returns false before writing anything if one of them
 * doesn't fit, so the caller can still draw it another way. The predicates are also usable alone,
 * to ask whether a rectangle would hide what lies beneath.
 */
#include "tvx/render/cairo/draw/opaque_rectangle.hpp"

#include "tvx/render/cairo/draw/pixel_target.hpp"
#include "tvx/render/cairo/draw/snapping.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <variant>

namespace tvx::render::cairo {

namespace {

// Device coordinates beyond this are left to cairo.
constexpr double max_box_coordinate = 1 << 24;

bool opaque_solid_fill(const Brush& brush) {
  const auto* solid = std::get_if<SolidBrush>(&brush);
  return solid != nullptr && solid->color.alpha >= 1.0f;
}

} // namespace

// Both corners are snapped with the pen's device width, then ordered, so a rectangle of negative
// size still gives x0 <= x1 and y0 <= y1.
DeviceRect device_rect(const DrawRectangle& r, cairo_t* context) {
  const double width = snap_line_width(r.pen ? r.pen->width : 0.0, context).device;
  const point_di first = snap_point_in_device(r.rect.position(), width, context);
  const point_di second = snap_point_in_device(r.rect.bottomRight(), width, context);
  return {std::min(first.x, second.x), std::min(first.y, second.y), std::max(first.x, second.x),
          std::max(first.y, second.y), width};
}

bool draws_opaque_boxes(cairo_t* context) {
  // A right-angled corner has a miter ratio of about 1.41, so a limit of 2 or more keeps the
  // outline's corners square, as the stored boxes are.
  if (cairo_status(context) != CAIRO_STATUS_SUCCESS || cairo_get_operator(context) != CAIRO_OPERATOR_OVER ||
      cairo_get_line_join(context) != CAIRO_LINE_JOIN_MITER || cairo_get_miter_limit(context) < 2.0) {
    return false;
  }
  cairo_matrix_t m;
  cairo_get_matrix(context, &m);
  // One positive scale without rotation or shear: boxes stay upright and the pen is equally wide
  // on all sides.
  return m.xy == 0 && m.yx == 0 && m.xx > 0 && m.xx == m.yy;
}

bool paints_opaque_box(const DrawRectangle& r, const DeviceRect& d) {
  return r.pen && r.fill && r.pen->style == 0 && r.pen->color.alpha >= 1.0f && opaque_solid_fill(*r.fill) &&
         d.x1 - d.x0 >= 1.0 && d.y1 - d.y0 >= 1.0;
}

bool paints_over_box(const DrawRectangle& r, const DeviceRect& d) {
  if (!r.fill) {
    return false;
  }
  const auto* hatch = std::get_if<HatchBrush>(&*r.fill);
  if (hatch == nullptr) {
    return paints_opaque_box(r, d);
  }
  // A hatch hides what is below it when both its colours are opaque, since its gaps show the
  // background.
  return r.pen && r.pen->style == 0 && r.pen->color.alpha >= 1.0f && hatch->foreground.alpha >= 1.0f &&
         hatch->background.alpha >= 1.0f && d.x1 - d.x0 >= 1.0 && d.y1 - d.y0 >= 1.0;
}

bool store_opaque_rectangle(const DrawRectangle& r, cairo_t* context, StretchPixelTarget* stretch) {
  if (!r.pen || !r.fill || !draws_opaque_boxes(context)) {
    return false;
  }
  const DeviceRect d = device_rect(r, context);
  if (!paints_opaque_box(r, d)) {
    return false;
  }
  cairo_matrix_t m;
  cairo_get_matrix(context, &m);
  std::optional<PixelTarget> own;
  if (stretch == nullptr) {
    own = pixel_target(context, m);
  }
  const std::optional<PixelTarget>& target = stretch != nullptr ? stretch->get(context, m) : own;
  if (!target) {
    return false;
  }
  // The outer box in target pixels: the path grown by half the pen.
  const double half = d.penWidth / 2;
  const std::array<double, 4> edges{d.x0 - half + target->offsetX, d.y0 - half + target->offsetY,
                                    d.x1 + half + target->offsetX, d.y1 + half + target->offsetY};
  for (const double edge : edges) {
    // The negated comparison also rejects NaN, and the bound keeps the casts to int in range. With
    // a pen of 1, a path at 10.5 has its outer edge at 10 and passes; a path at 10 gives 9.5 and
    // is refused.
    if (!(std::abs(edge) < max_box_coordinate) || edge != std::round(edge)) {
      return false;
    }
  }
  const int x0 = static_cast<int>(edges[0]), y0 = static_cast<int>(edges[1]);
  const int x1 = static_cast<int>(edges[2]), y1 = static_cast<int>(edges[3]);
  const int ring = static_cast<int>(d.penWidth);
  const Color& pen = r.pen->color;
  const Color& fill = std::get<SolidBrush>(*r.fill).color;
  const PixelBox inside{x0 + ring, y0 + ring, x1 - ring, y1 - ring};
  if (inside.x0 < inside.x1 && inside.y0 < inside.y1) {
    const std::array<PixelBox, 1> boxes{inside};
    store_pixels(*target, stored_pixel(*target, fill.red, fill.green, fill.blue), boxes);
  }
  // The clamps keep the four boxes from overlapping when the pen fills the whole height. For y0 =
  // 0, y1 = 3 and ring = 2, both middles are 2: the top takes rows 0-1, the bottom row 2, and the
  // sides are empty.
  const int middleTop = std::min(y0 + ring, y1);
  const int middleBottom = std::max(y1 - ring, middleTop);
  const std::array<PixelBox, 4> outline{PixelBox{x0, y0, x1, middleTop}, PixelBox{x0, middleBottom, x1, y1},
                                        PixelBox{x0, middleTop, std::min(x0 + ring, x1), middleBottom},
                                        PixelBox{std::max(x1 - ring, x0), middleTop, x1, middleBottom}};
  store_pixels(*target, stored_pixel(*target, pen.red, pen.green, pen.blue), outline);
  return true;
}

} // namespace tvx::render::cairo
