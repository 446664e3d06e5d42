/*
 * Places a box by an anchor point, fits a size into a rectangle with its proportions kept, and
 * hashes points, sizes and rectangles.
 */
#include "tvx/render/geometry/geometry.hpp"

#include "tvx/core/utilities/hash_combine_double.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/hashing/render_hash.hpp"

namespace tvx::render {

// The anchor names the spot of the box that lies on p, with y growing downwards. BottomRight with
// p = (100, 50) and a size of 20 by 10 gives {80, 40, 20, 10}.
rect_di anchored_rect(Anchor anchor, point_di p, size_di s) {
  const double w = s.width;
  const double h = s.height;
  switch (anchor) {
  case Anchor::Top:
    return {p.x - w * 0.5, p.y, w, h};
  case Anchor::TopRight:
    return {p.x - w, p.y, w, h};
  case Anchor::Right:
    return {p.x - w, p.y - h * 0.5, w, h};
  case Anchor::BottomRight:
    return {p.x - w, p.y - h, w, h};
  case Anchor::Bottom:
    return {p.x - w * 0.5, p.y - h, w, h};
  case Anchor::BottomLeft:
    return {p.x, p.y - h, w, h};
  case Anchor::Left:
    return {p.x, p.y - h * 0.5, w, h};
  case Anchor::Center:
    return {p.x - w * 0.5, p.y - h * 0.5, w, h};
  case Anchor::TopLeft:
  default:
    return {p.x, p.y, w, h};
  }
}

rect_di fit_within_rect(const rect_di& r, size_di s) {
  // Both ratios below divide by a height, so empty or negative sizes get r back unchanged.
  if (r.width <= 0 || r.height <= 0 || s.width <= 0 || s.height <= 0) {
    TVX_LOG_ERROR("invalid size given for fitting");
    return r;
  }
  const double target = s.width / s.height;
  const double room = r.width / r.height;
  // The tighter side decides. A square in a 200 by 100 rectangle has target 1 below room 2, so it
  // becomes 100 by 100 and is centred at an x offset of 50.
  const double width = target >= room ? r.width : r.height * target;
  const double height = target >= room ? r.width / target : r.height;
  return {r.x + r.width * 0.5 - width * 0.5, r.y + r.height * 0.5 - height * 0.5, width, height};
}

std::uint64_t hash_point(point_di p) { return hash_combine_double(hash_combine_double(0, p.x), p.y); }

std::uint64_t hash_point(size_di s) { return hash_point(point_di{s.width, s.height}); }

std::uint64_t hash_rect(const rect_di& r) {
  return hash_combine(hash_combine(0, hash_point(r.position())), hash_point(r.size()));
}

} // namespace tvx::render
