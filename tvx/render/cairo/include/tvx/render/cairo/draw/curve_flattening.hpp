#pragma once

// The straight lines cairo strokes a curve as. cairo dashes a curve along
// these lines, so a dashed curve cut to the view keeps its dashes only when
// cut along the same lines; asking cairo for them copies and flattens the
// whole path each time, which relationship lines running far past the view
// pay at every frame.

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tvx::render::cairo {

// A point on cairo's grid of device coordinates: 24.8 fixed point.
struct FixedPoint {
  std::int32_t x, y;
};

// Appends the points after `a` of cairo's flattening of the cubic from a
// through the control points b and c to d within the tolerance (device
// pixels), ending with d. cairo halves the curve until each part's control
// points lie within the tolerance of its chord, every step on its grid, so
// the points depend only on the curve's shape on that grid.
void flatten_curve(FixedPoint a, FixedPoint b, FixedPoint c, FixedPoint d, double tolerance,
                   std::vector<FixedPoint>& points);

struct UserPoint {
  double x, y;
};

// The flattening of a context's curves as cairo_copy_path_flat gives it,
// from user space to cairo's grid and back.
class CurveFlattening {
public:
  // Nothing where cairo's grid is not the device's shifted by whole steps
  // (a device scale, or an offset off the grid): there only cairo knows.
  static std::optional<CurveFlattening> of(cairo_t* context);

  // Appends the points after `from` of the flattening of the cubic from
  // `from` through the three points of a copied path's curve element,
  // ending with its end point: the user-space points cairo_copy_path_flat
  // gives. False, with `points` as it was, for a curve beyond cairo's grid.
  bool flatten(UserPoint from, const cairo_path_data_t* curve, std::vector<UserPoint>& points);

private:
  CurveFlattening(cairo_t* context, double tolerance) : context_(context), tolerance_(tolerance) {}

  std::optional<FixedPoint> onGrid(double x, double y) const;

  cairo_t* context_;
  double tolerance_;
};

} // namespace tvx::render::cairo
