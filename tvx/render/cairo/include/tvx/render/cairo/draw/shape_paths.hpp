#pragma once

// The paths the executor fills and strokes for polygons, circles and arcs:
// their points on the pen's pixel grid (snapping.hpp), circles of whole
// device pixels around a snapped centre. Each appends to the context's
// current path and gives the pen's width in user units, which the stroke
// takes.

#include "tvx/render/display_list/draw_command.hpp"

#include <cairo.h>

namespace tvx::render::cairo {

// Nothing is appended for fewer than three points.
double add_polygon_path(const DrawPolygon& polygon, cairo_t* context);
double add_circle_path(const DrawCircle& circle, cairo_t* context);
double add_arc_path(const DrawArc& arc, cairo_t* context);

} // namespace tvx::render::cairo
