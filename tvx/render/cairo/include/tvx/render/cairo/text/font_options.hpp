#pragma once

// The one set of font options for measuring and drawing text: grey
// antialiasing, slight hinting and unhinted metrics. With metrics unhinted,
// extents do not depend on the device scale, so text measured at scale 1
// fits when drawn at any zoom.

#include <cairo.h>

namespace tvx::render::cairo {

const cairo_font_options_t* text_font_options();

// Sets the face, the size and the font options on the context.
void set_text_font(cairo_t* context, cairo_font_face_t* face, double size);

} // namespace tvx::render::cairo
