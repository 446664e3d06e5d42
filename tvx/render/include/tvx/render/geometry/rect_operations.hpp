#pragma once

// Rectangle union, inflation, alignment of a size inside a rectangle and the
// zero-width edges: total functions used for extents, hit areas and margins.

#include "tvx/render/geometry/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tvx::render {

// Grown by dx on the left and right and dy on the top and bottom; negative
// amounts shrink, nothing clamps.
constexpr rect_di inflated(const rect_di& r, double dx, double dy) {
  return {r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy};
}

// The smallest rectangle spanning both; width and height come out
// non-negative even for rectangles with negative sizes.
inline rect_di rect_union(const rect_di& a, const rect_di& b) {
  const double left = std::min(a.x, b.x);
  const double top = std::min(a.y, b.y);
  const double right = std::max(a.x + a.width, b.x + b.width);
  const double bottom = std::max(a.y + a.height, b.y + b.height);
  return {std::min(left, right), std::min(top, bottom), std::abs(left - right), std::abs(top - bottom)};
}

// A rectangle of size s placed in r: 0 at the start, 1 centred, 2 at the end
// of each axis; any other alignment puts that coordinate at 0. The numbering
// is the one of text boxes.
constexpr rect_di aligned_in(std::uint8_t horizontal, std::uint8_t vertical, const rect_di& r, size_di s) {
  const auto place = [](std::uint8_t alignment, double start, double room, double length) {
    switch (alignment) {
    case 0:
      return start;
    case 1:
      return start + room / 2 - length / 2;
    case 2:
      return start + room - length;
    default:
      return 0.0;
    }
  };
  return {place(horizontal, r.x, r.width, s.width), place(vertical, r.y, r.height, s.height), s.width, s.height};
}

constexpr rect_di left_edge(const rect_di& r) { return {r.x, r.y, 0.0, r.height}; }
constexpr rect_di right_edge(const rect_di& r) { return {r.x + r.width, r.y, 0.0, r.height}; }

} // namespace tvx::render
