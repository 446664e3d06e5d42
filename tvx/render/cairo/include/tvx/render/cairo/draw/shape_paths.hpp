#pragma once

// The paths the executor fills and strokes for polygons, circles and arcs:
// their points on the pen's pixel grid (snapping.hpp), circles of whole
// device pixels around a snapped centre. Each appends to the context's
// current path and gives the pen's width in user units, which the stroke
// takes.

#include "tvx/render/display_list/draw_command.hpp"

#include <cairo.h>

#include <cstdint>
#include <optional>

namespace tvx::render::cairo {

// Nothing is appended for fewer than three points.
double add_polygon_path(const DrawPolygon& polygon, cairo_t* context);
double add_circle_path(const DrawCircle& circle, cairo_t* context);
double add_arc_path(const DrawArc& arc, cairo_t* context);

// Device pixels [x0, x1) by [y0, y1).
struct PixelReach {
  std::int64_t x0 = 0;
  std::int64_t y0 = 0;
  std::int64_t x1 = 0;
  std::int64_t y1 = 0;
};

// A box holding every pixel the symbol's fill and stroke can touch, its
// path made as the functions above make it: for a polygon around each
// corner as far as its mitre reaches (half the pen where the context
// bevels or rounds it), for a circle or an arc its whole circle grown by
// half the pen. Cheaper than asking cairo for the extents, and never
// smaller. None for a polygon of fewer than three distinct points, or
// beyond any surface.
std::optional<PixelReach> polygon_pixel_reach(const DrawPolygon& polygon, cairo_t* context);
std::optional<PixelReach> circle_pixel_reach(const DrawCircle& circle, cairo_t* context);
std::optional<PixelReach> arc_pixel_reach(const DrawArc& arc, cairo_t* context);

} // namespace tvx::render::cairo
