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

} // namespace tvx::render::cairo
