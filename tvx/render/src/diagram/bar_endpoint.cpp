/*
 * Turns an endpoint style and a square into at most one draw command. endpoint_symbol builds the
 * square and round styles itself and leaves the rest to polygon_points, whose empty list means
 * there is nothing to draw. Both measure from the same SymbolFrame, so shapes drawn in one square
 * share its centre.
 */
#include "tvx/render/diagram/bar_endpoint.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tvx::render {
namespace {


// The reference lengths of a square (x, y, w, h): its centre, a third and a
// half of the side of the equilateral triangle of height h.
struct SymbolFrame {
  double x, y, w, h, cx, cy, k, t;

  // k and t depend on the height alone. For h = 12 the triangle's side is 13.86, so k is 4.62 and
  // t is 6.93: a triangle is slightly wider than its square, a diamond narrower.
  explicit SymbolFrame(const rect_di& r)
      : x(r.x), y(r.y), w(r.width), h(r.height), cx(r.x + r.width / 2), cy(r.y + r.height / 2),
        k(r.height / std::sin(std::numbers::pi / 3) / 3), t(r.height / std::sin(std::numbers::pi / 3) / 2) {}
};

// Halves go away from zero: 7.5 becomes 8 and -7.5 becomes -8.
double r(double value) { return std::round(value); }

std::vector<point_di> polygon_points(EndpointStyle style, const SymbolFrame& f) {
  switch (style) {
  case EndpointStyle::TriangleUp:
    return {{f.cx, f.y}, {r(f.cx + f.t), r(f.y + f.h)}, {r(f.cx - f.t), r(f.y + f.h)}};
  case EndpointStyle::TriangleDown:
    return {{f.cx, f.y + f.h}, {r(f.cx + f.t), r(f.y)}, {r(f.cx - f.t), r(f.y)}};
  case EndpointStyle::Diamond:
    // In a 12 by 12 square at the origin this gives (6, 0), (11, 6), (6, 12) and (1, 6).
    return {{f.cx, f.y}, {r(f.cx + f.k), r(f.cy)}, {r(f.cx), r(f.y + f.h)}, {r(f.cx - f.k), r(f.cy)}};
  case EndpointStyle::FlatTopDiamond:
    return {{r(f.cx - f.k), f.y},
            {r(f.cx + f.k), f.y},
            {r(f.cx + f.k), r(f.cy)},
            {r(f.cx), r(f.y + f.h)},
            {r(f.cx - f.k), r(f.cy)}};
  case EndpointStyle::FlatBottomDiamond:
    return {{f.cx, f.y},
            {r(f.cx + f.k), r(f.cy)},
            {r(f.cx + f.k), r(f.y + f.h)},
            {r(f.cx - f.k), r(f.y + f.h)},
            {r(f.cx - f.k), r(f.cy)}};
  case EndpointStyle::LeftHalfFlatTopDiamond:
    // The edge that closes a half shape runs down the centre line.
    return {{f.cx, f.y}, {r(f.cx - f.k), f.y}, {r(f.cx - f.k), r(f.cy)}, {r(f.cx), r(f.y + f.h)}};
  case EndpointStyle::RightHalfFlatTopDiamond:
    return {{f.cx, f.y}, {r(f.cx + f.k), f.y}, {r(f.cx + f.k), r(f.cy)}, {r(f.cx), r(f.y + f.h)}};
  case EndpointStyle::LeftHalfFlatBottomDiamond:
    return {{f.cx, f.y}, {f.cx, r(f.y + f.h)}, {r(f.cx - f.k), r(f.y + f.h)}, {r(f.cx - f.k), f.cy}};
  case EndpointStyle::RightHalfFlatBottomDiamond:
    return {{f.cx, f.y}, {f.cx, r(f.y + f.h)}, {r(f.cx + f.k), r(f.y + f.h)}, {r(f.cx + f.k), f.cy}};
  default:
    return {};
  }
}

} // namespace

std::optional<DrawCommand> endpoint_symbol(EndpointStyle style, const rect_di& square, const Brush& fill,
                                           const Pen& outline) {
  const SymbolFrame f(square);
  const double radius = std::min(f.w, f.h) * 0.5;
  switch (style) {
  case EndpointStyle::Square:
    return DrawRectangle{square, outline, fill};
  case EndpointStyle::Circle:
    return DrawCircle{{f.cx, f.cy}, radius, outline, fill};
  case EndpointStyle::LeftHalfCircle:
    // Both half circles pass the same angles and differ only in the fifth value, 0 for left and 1
    // for right.
    return DrawArc{{f.cx, f.cy}, radius, std::numbers::pi / 2, 3 * std::numbers::pi / 2, 0, 1, outline, fill};
  case EndpointStyle::RightHalfCircle:
    return DrawArc{{f.cx, f.cy}, radius, std::numbers::pi / 2, 3 * std::numbers::pi / 2, 1, 1, outline, fill};
  default:
    break;
  }
  std::vector<point_di> points = polygon_points(style, f);
  if (points.empty()) {
    return std::nullopt;
  }
  return DrawPolygon{std::move(points), outline, fill};
}

} // namespace tvx::render
