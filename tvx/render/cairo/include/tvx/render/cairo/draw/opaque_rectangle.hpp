#pragma once

// Rectangles with an opaque solid fill under an opaque solid pen, as the
// executor draws them: the path on the pen's pixel grid (snapping.hpp), the
// pen a whole number of device pixels wide centred on it. Under a scaling
// and translating matrix with the over operator and mitred corners, such a
// rectangle paints a box of whole pixels: a ring as wide as the pen in the
// pen's colour (covering the pixels the fill's edges cut) around the fill's
// colour, leaving nothing of what lay below.

#include "tvx/render/cairo/draw/pixel_target.hpp"
#include "tvx/render/display_list/draw_command.hpp"

#include <cairo.h>

namespace tvx::render::cairo {

// A rectangle in device units: its path's corners, ordered, and the pen's
// width in whole device pixels (1 for a fill alone, which is snapped as
// for such a pen).
struct DeviceRect {
  double x0, y0, x1, y1;
  double penWidth;
};

DeviceRect device_rect(const DrawRectangle& rectangle, cairo_t* context);

// Whether the context's state draws such rectangles as boxes of whole
// pixels: a scaling and translating matrix with equal scales, the over
// operator, mitred corners.
bool draws_opaque_boxes(cairo_t* context);

// Whether the rectangle is such a one: an opaque solid fill, an opaque pen
// of style 0 (no dashes), its corners apart on both axes.
bool paints_opaque_box(const DrawRectangle& rectangle, const DeviceRect& device);

// Whether cairo paints the rectangle as such a box of whole pixels, its
// fill solid or hatched: as paints_opaque_box, or a hatch of two opaque
// colours, whose tile leaves each pixel inside the ring opaque (one of
// them, or their blend where a diagonal line is antialiased; drawn by
// cairo, not stored).
bool paints_over_box(const DrawRectangle& rectangle, const DeviceRect& device);

// Draws the rectangle by storing its pixels into the context's image when
// the result is certain to be cairo's (draws_opaque_boxes, paints_opaque_box
// and a pixel_target); false, with nothing drawn, otherwise. The target is
// taken from the stretch's when one is given.
bool store_opaque_rectangle(const DrawRectangle& rectangle, cairo_t* context,
                            StretchPixelTarget* stretch = nullptr);

} // namespace tvx::render::cairo
