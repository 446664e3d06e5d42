#pragma once

// Stroking with a pen (dash pattern and antialias from the pen's tables) and
// filling with a solid or hatched brush.

#include "tvx/core/layout/brush.hpp"
#include "tvx/render/style/pen.hpp"

#include <cairo.h>

namespace tvx::render::cairo {
class PaintedRuns;
class StretchPixelTarget;
}

namespace tvx::render::cairo {

// Strokes the current path with the pen's colour, dash style and antialias
// at the width (user units); the cairo state is left as it was. Parts of the
// path the stroke cannot show inside the clip are cut off first. A wholly
// transparent pen under the over operator strokes nothing. With the runs
// the stretch stored, the runs the stroke may paint over are forgotten, and
// a path cut to the clip (a line reaching past the view, where thousands
// fall on the same columns) leaves out its straight runs stored already and
// records those it stores. `closedOrCurved` tells that every sub-path is
// closed or holds a curve (an end symbol, a bar's outline, a route with its
// corners): such a path left whole has no straight run to paint directly.
// With the stretch's pixel target, runs painted directly read it there.
void stroke_with_pen(const Pen& pen, double width, cairo_t* context, PaintedRuns* runs = nullptr,
                     bool closedOrCurved = false, StretchPixelTarget* pixels = nullptr);

// Fills the current path; `preserve` keeps it for a stroke that follows.
// Hatch tiles are measured in device pixels at zoom 1 (device scale).
void fill_with_brush(const Brush& fill, bool preserve, cairo_t* context, double deviceScale);

} // namespace tvx::render::cairo
