#pragma once

// The coordinate vocabulary of the scene: points, sizes and rectangles of
// doubles in device-independent pixels (y down), the nine anchors of a
// rectangle and panes, the named regions a scene function draws into.

#include <cstdint>
#include <string_view>

namespace tvx::render {

struct point_di {
  double x = 0.0;
  double y = 0.0;

  friend bool operator==(const point_di&, const point_di&) = default;
};

struct size_di {
  double width = 0.0;
  double height = 0.0;

  friend bool operator==(const size_di&, const size_di&) = default;
};

// Top-left corner and size; width and height are never normalised.
struct rect_di {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;

  constexpr point_di position() const { return {x, y}; }
  constexpr size_di size() const { return {width, height}; }
  constexpr point_di topRight() const { return {x + width, y}; }
  constexpr point_di bottomLeft() const { return {x, y + height}; }
  constexpr point_di bottomRight() const { return {x + width, y + height}; }

  friend bool operator==(const rect_di&, const rect_di&) = default;
};

// Reference points numbered clockwise from the top-left corner; any value
// outside 0..8 behaves as TopLeft.
enum class Anchor : std::int32_t {
  TopLeft = 0,
  Top = 1,
  TopRight = 2,
  Right = 3,
  BottomRight = 4,
  Bottom = 5,
  BottomLeft = 6,
  Left = 7,
  Center = 8,
};

// A region of a window: its rectangle in window coordinates and the content
// point shown at its top-left corner. A content point p appears in the window
// at rect.position + p - scroll.
struct Pane {
  std::string_view name;
  rect_di rect;
  point_di scroll;

  constexpr point_di toWindow(point_di p) const { return {rect.x + p.x - scroll.x, rect.y + p.y - scroll.y}; }
  constexpr rect_di toWindow(const rect_di& r) const {
    return {rect.x + r.x - scroll.x, rect.y + r.y - scroll.y, r.width, r.height};
  }
  // The content point under a window point.
  constexpr point_di toContent(point_di window) const {
    return {window.x - rect.x + scroll.x, window.y - rect.y + scroll.y};
  }
};

// All four edges included.
constexpr bool contains(point_di p, const rect_di& r) {
  return r.x <= p.x && p.x <= r.x + r.width && r.y <= p.y && p.y <= r.y + r.height;
}

// Touching edges count as overlap.
constexpr bool intersects(const rect_di& a, const rect_di& b) {
  return b.x <= a.x + a.width && a.x <= b.x + b.width && b.y <= a.y + a.height && a.y <= b.y + b.height;
}

constexpr bool encloses(const rect_di& outer, const rect_di& inner) {
  return outer.x <= inner.x && inner.x + inner.width <= outer.x + outer.width && outer.y <= inner.y &&
         inner.y + inner.height <= outer.y + outer.height;
}

constexpr point_di operator+(point_di a, point_di b) { return {a.x + b.x, a.y + b.y}; }
constexpr point_di operator-(point_di a, point_di b) { return {a.x - b.x, a.y - b.y}; }
// Flips the sign bits, so -0.0 and 0.0 swap.
constexpr point_di operator-(point_di p) { return {-p.x, -p.y}; }
// The rectangle moved, its size kept.
constexpr rect_di operator+(const rect_di& r, point_di p) { return {r.x + p.x, r.y + p.y, r.width, r.height}; }

constexpr point_di top_center(const rect_di& r) { return {r.x + r.width * 0.5, r.y}; }
constexpr point_di bottom_center(const rect_di& r) { return {r.x + r.width * 0.5, r.y + r.height}; }
constexpr point_di left_center(const rect_di& r) { return {r.x, r.y + r.height * 0.5}; }
constexpr point_di right_center(const rect_di& r) { return {r.x + r.width, r.y + r.height * 0.5}; }

constexpr rect_di cut_left(const rect_di& r, double d) { return {r.x + d, r.y, r.width - d, r.height}; }
constexpr rect_di widened(const rect_di& r, double d) { return {r.x, r.y, r.width + d, r.height}; }
constexpr rect_di right_part(const rect_di& r, double d) { return {r.x + (r.width - d), r.y, d, r.height}; }
constexpr rect_di with_height(const rect_di& r, double h) { return {r.x, r.y, r.width, h}; }
constexpr rect_di with_height_centered(const rect_di& r, double h) {
  return {r.x, r.y + r.height * 0.5 - h * 0.5, r.width, h};
}
constexpr rect_di centered_rect(const rect_di& r, double w, double h) {
  return {r.x + r.width * 0.5 - w * 0.5, r.y + r.height * 0.5 - h * 0.5, w, h};
}

// The rectangle of size s whose reference point `anchor` lies on p.
rect_di anchored_rect(Anchor anchor, point_di p, size_di s);

// The largest rectangle of the aspect ratio of s centred in r; r itself (and
// an error in the log) when either has no positive width and height.
rect_di fit_within_rect(const rect_di& r, size_di s);

// Seed 0 folded with x, then y (hash_combine_double).
std::uint64_t hash_point(point_di p);
std::uint64_t hash_point(size_di s);
// Seed 0 combined with the point hash of the position, then of the size.
std::uint64_t hash_rect(const rect_di& r);

} // namespace tvx::render
