#pragma once

// Polygons of one shape drawn again and again from masks made once. A
// chart's end symbols are a few shapes repeated at every bar end (thousands
// on a rolled-up heading line), and cairo strokes, rasterises and
// composites each one anew. The executor snaps a polygon's points to the
// pen's pixel grid, so two polygons of one line whose snapped points differ
// by whole device pixels along it are the same path moved by whole pixels,
// and cairo gives them the same coverage there: its scan converter and
// stroker work on differences of coordinates, but for a mitre's corner,
// worked out from the absolute y and offset from the absolute x. So a
// stamp holds on its own row of pixels, within the power-of-two span of
// columns it lies in (where that sum of x rounds alike), and its coverage
// is taken in its place. The first sighting of a shape is left to cairo;
// from the second on, cairo's coverage of its fill and of its stroke is
// taken once from a drawing of its own and composited into the image as
// cairo blends opaque colours through such coverage.
//
// Only where the result is certain to be cairo's: an image target of
// 32-bit pixels without a device offset or scale, a clip of whole-pixel
// rectangles, a scaling and translating matrix, the over operator, default
// antialiasing, every snapped point on a whole or half device pixel, an
// opaque solid fill or none and an opaque solid pen (style 0, default
// antialiasing) or a transparent one or none, the stamp inside one
// rectangle of the clip (cairo's coverage by a clip's cut differs).

#include "tvx/render/display_list/draw_command.hpp"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tvx::render::cairo {

class PolygonStamps {
public:
  PolygonStamps();
  ~PolygonStamps();
  PolygonStamps(const PolygonStamps&) = delete;
  PolygonStamps& operator=(const PolygonStamps&) = delete;

  // Draws the polygon as the executor would (fill, then stroke) from its
  // shape's stamp; false, with nothing drawn, where it cannot be certain
  // of cairo's pixels or the shape is new.
  bool draw(const DrawPolygon& polygon, cairo_t* context);

  // Polygons drawn from a stamp so far.
  std::size_t stamped() const { return stamped_; }

  struct Stamp;

private:
  std::vector<std::unique_ptr<Stamp>> stamps_;
  // The key of the polygon being drawn, kept to spare an allocation a
  // polygon.
  std::vector<std::int64_t> halves_;
  std::size_t stamped_ = 0;
};

} // namespace tvx::render::cairo
