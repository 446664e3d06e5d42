#pragma once

// Cutting a path down to what a stroke can paint inside the clip. cairo's
// stroking time grows with the full length of every segment (each dash
// along it is generated), so relationship lines that run thousands of rows
// past the view would cost seconds a frame without this.

#include <cairo.h>

namespace tvx::render::cairo {

class StretchPixelTarget;

// Replaces the current path by one that strokes the same pixels with the
// context's present line width, caps, joins and dash: open straight
// sub-paths are cut to the clip grown by the stroke's reach, a cut start is
// moved back to a whole number of dash periods along its sub-path so the
// dashes keep their phase, and sub-paths wholly outside are dropped. Closed
// sub-paths are kept as they are unless wholly outside; a solid open one
// with curves is cut only without antialiasing and when all its curves lie
// outside (they go as chords there); a dashed open sub-path with curves is
// cut along the flattening cairo dashes it by. A path whose extents already lie inside
// is left untouched. Returns false when nothing of the path is left (the
// stroke would paint nothing), true otherwise; `cut`, when given, tells
// whether the path was replaced. With the stretch's pixel target, the
// clip's facts are read from there.
bool trim_path_to_clip(cairo_t* context, bool* cut = nullptr, StretchPixelTarget* stretch = nullptr);

} // namespace tvx::render::cairo
