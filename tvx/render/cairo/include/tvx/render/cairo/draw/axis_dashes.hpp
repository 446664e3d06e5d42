#pragma once

// Dashed straight lines along a pixel axis painted straight into the image
// under a context. cairo builds a polygon or a box for every dash and
// composites them one by one; a dotted relationship line running through a
// tall view has hundreds of dashes, and such lines are most of a scrolled
// frame. Their dashes are boxes of whole pixels, which plain stores into the
// image paint in a fraction of that time, with the same pixels. Solid
// runs, one dash from end to end, go the same way.

#include <cairo.h>

namespace tvx::render::cairo {

class PaintedRuns;
class StretchPixelTarget;

// When every sub-path of the current path is one horizontal or vertical
// segment, paints them with the context's dash (solid without one) and
// clears the path;
// else leaves the path for cairo_stroke (cairo's pixels of a path depend on
// all its edges together). It paints only where the result is certain to
// be the pixels cairo's stroke gives: an opaque solid source, the over
// operator, butt caps, a scaling and translating matrix, an image target of
// 32-bit pixels without a device scale, a clip of whole-pixel rectangles,
// and every dash edge and side either off the pixel centres by a clear
// margin (without antialiasing, where cairo samples the centres) or on
// whole pixels (with it); an edge more than a pixel outside the clip may
// lie anywhere.
// A dashed path without antialiasing and dash offset whose sub-paths turn
// corners (a relationship line with its corner in view) has the straight
// runs at the ends of its sub-paths painted here where no part of the
// path's stroke comes near them, and the path replaced by the rest, cut in
// the runs' gaps, for cairo_stroke.
// With the runs the stretch stored, straight runs whose pixels are all
// stored already are left out, and the straight sub-paths it paints whole
// are recorded there.
// With the stretch's pixel target, the target is read from there (a frame
// paints thousands of lines under one clip).
// Returns how many sub-paths it painted, wholly or in part.
int paint_axis_dashes(cairo_t* context, PaintedRuns* runs = nullptr, StretchPixelTarget* stretch = nullptr);

} // namespace tvx::render::cairo
