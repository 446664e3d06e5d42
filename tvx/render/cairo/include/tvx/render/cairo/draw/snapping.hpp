#pragma once

// Snapping of widths and coordinates to device pixels: stroke widths become
// whole device pixels, and lines of odd device width lie on pixel centres,
// so edges stay crisp at every zoom and device scale. Rounding is half away
// from zero.

#include "tvx/render/geometry/geometry.hpp"

#include <cairo.h>

namespace tvx::render::cairo {

struct SnappedWidth {
  double device = 1.0; // whole device pixels, at least 1
  double user = 1.0;   // the same width in user units
};

struct SnappedCorners {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

struct SnappedPenRect {
  double userWidth = 1.0;
  SnappedCorners corners;
};

SnappedWidth snap_line_width(double width, cairo_t* context);

// The point on a pixel centre when the device width is odd, else on a pixel
// corner.
point_di snap_point(point_di point, double deviceWidth, cairo_t* context);
// The same point in device units.
point_di snap_point_in_device(point_di point, double deviceWidth, cairo_t* context);

// A rectangle's corners snapped for a pen of the width (0 without a pen: a
// fill-only shape gets the half-pixel offset too).
SnappedPenRect snap_rect_for_pen(const rect_di& rect, double penWidth, cairo_t* context);

// A rectangle's corners on whole device pixels, no offset.
SnappedCorners snap_rect(const rect_di& rect, cairo_t* context);

} // namespace tvx::render::cairo
