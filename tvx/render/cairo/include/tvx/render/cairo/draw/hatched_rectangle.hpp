#pragma once

// Rectangles with a hatch fill and no visible pen, as the executor draws
// them: the path on the pen's pixel grid (snapping.hpp), the tile anchored at
// its top left corner. When each tile pixel falls on one device pixel, the
// path's corners lie on whole or half pixels and the tile holds some
// transparency, cairo composites the tile over what lies below with
// antialiased edges of known coverage: half a pixel 128, a quarter 64. The
// same over operator is worked out here, pixel for pixel, on the target's
// image at a fraction of cairo's cost (its repeated, masked tile goes by its
// general path). Bars on a rolled-up heading line are mostly such.

#include "tvx/render/cairo/draw/pixel_target.hpp"
#include "tvx/render/display_list/draw_command.hpp"

#include <cairo.h>

namespace tvx::render::cairo {

// Draws the rectangle by compositing its tile into the context's image when
// the result is certain to be cairo's: a hatch fill of a tile with some
// transparency, no pen or a wholly transparent one, the over operator and
// cairo's default antialiasing, a matrix under which the tile's pixels are
// the device's (no zoom), corners on whole or half device pixels, an image
// target without device offset (pixel_target, the stretch's when one is
// given). False, with nothing drawn, otherwise.
bool store_hatched_rectangle(const DrawRectangle& rectangle, cairo_t* context, double deviceScale,
                             StretchPixelTarget* stretch = nullptr);

} // namespace tvx::render::cairo
