#pragma once

// The outline drawn around a text before the text itself (a label's halo):
// the pen stroked along the glyph outlines with round joins and caps. For a
// solid pen with default antialiasing the same area is painted from the
// glyphs' coverage grown by half the pen's width, which costs a small
// fraction of stroking the outlines.

#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/style/pen.hpp"

#include <cairo.h>

#include <string>

namespace tvx::render::cairo {

// Whether the halo of this pen is painted from the glyph coverage on a
// context of these device scales (the grown coverage is round in device
// pixels, so both axes must scale alike).
bool halo_from_glyph_coverage(const Pen& outline, double sx, double sy);

// Paints the halo of the text whose baseline starts at `origin` (user
// units) with the context's font, on a context whose target is `width` by
// `height` device pixels (a target with its own device scale or offset gets
// the stroke).
void paint_text_halo(cairo_t* context, point_di origin, const std::string& text, const Pen& outline, int width,
                     int height);

// Device pixels of the target: where a halo may fall.
struct HaloArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Paints the halo as above with the glyph coverage taken over `area` only;
// ink outside it lends nothing.
void paint_text_halo_in(cairo_t* context, point_di origin, const char* text, const Pen& outline,
                        const HaloArea& area);

// Paints the halo straight onto the context's target, over the pixels the
// text's ink and the pen can reach within the clip; a label wholly beyond
// the clip costs its extents only.
void paint_text_halo_on_target(cairo_t* context, point_di origin, const char* text, const Pen& outline);

} // namespace tvx::render::cairo
