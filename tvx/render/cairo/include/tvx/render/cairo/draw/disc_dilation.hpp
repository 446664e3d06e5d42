#pragma once

// Growing a coverage mask by a disc: what a round-joined stroke of a shape's
// outline together with the shape itself covers, found from the shape's
// antialiased pixels instead of its path.

#include "tvx/render/cairo/utilities/cairo_handles.hpp"

#include <cairo.h>

namespace tvx::render::cairo {

// A new A8 image of the A8 image `mask`'s size whose coverage is the mask
// grown by a disc of `radius` device pixels. Edges keep their antialiasing;
// straight edges move by exactly `radius`.
SurfaceHandle dilate_by_disc(cairo_surface_t* mask, double radius);

} // namespace tvx::render::cairo
