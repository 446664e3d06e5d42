#pragma once

// Stroking with a pen (dash pattern and antialias from the pen's tables) and
// filling with a solid or hatched brush.

#include "tvx/core/layout/brush.hpp"
#include "tvx/render/style/pen.hpp"

#include <cairo.h>

namespace tvx::render::cairo {
class PaintedRuns;
}

namespace tvx::render::cairo {

// Strokes the current path with the pen's colour, dash style and antialias
// at the width (user units); the cairo state is left as it was. Parts of the
// path the stroke cannot show inside the clip are cut off first. A wholly
// transparent pen under the over operator strokes nothing. With the runs
// the stretch stored, straight runs stored already are left out and the
// runs that cairo's stroke may paint over are forgotten.
void stroke_with_pen(const Pen& pen, double width, cairo_t* context, PaintedRuns* runs = nullptr);

// Fills the current path; `preserve` keeps it for a stroke that follows.
// Hatch tiles are measured in device pixels at zoom 1 (device scale).
void fill_with_brush(const Brush& fill, bool preserve, cairo_t* context, double deviceScale);

} // namespace tvx::render::cairo
