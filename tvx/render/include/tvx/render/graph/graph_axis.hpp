#pragma once

// The value axis of a timescaled graph: its range, grid step and scale for
// one element's data, the horizontal grid lines, and the labelled axis at
// the left edge of the visible area (histograms) or at the right edge
// (curves).

#include "tvx/core/layout/graph_element_data.hpp"
#include "tvx/core/time/base_unit.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/graph/axis_label.hpp"

#include <optional>

namespace tvx::render {

class PlatformSpecifics;

struct GraphAxis {
  // The plot rectangle in the graph's content coordinates.
  double x = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  // The value at the top of the plot and between two grid lines.
  double maximum = 0.0;
  double step = 0.0;
  // height / maximum; 0 for an axis without a positive maximum.
  double pixelsPerValue = 0.0;
  BaseUnit unit = BaseUnit::Days;

  // Whether values can be placed on the axis at all: a positive maximum and
  // step and a finite scale. Axes that are not draw no grid, labels, bars
  // or curves.
  bool drawable() const;
};

// The axis for the data in the visible part of the graph's content: 15
// pixels of headroom, 50 at the bottom for the time axis and the legend.
// An accumulating curve's axis spans the sum of its periods; otherwise the
// data's largest period total, or forcedMaximum when given.
GraphAxis graph_axis(const rect_di& visible, const TimescaledGraphElementData& data, PlatformSpecifics& platform,
                     std::optional<double> forcedMaximum);

// 1, 2, 5 or 10 times a power of ten, near range / divisions; 0 when that
// quotient is not a positive finite number.
double nice_step(double range, double divisions);

void draw_histogram_grid(const GraphAxis& axis, RenderPack& pack);
void draw_curve_grid(const GraphAxis& axis, RenderPack& pack);

void draw_histogram_axis(const GraphAxis& axis, const AxisValueKind& kind, PlatformSpecifics& platform,
                         RenderPack& pack);
void draw_curve_axis(const GraphAxis& axis, const AxisValueKind& kind, PlatformSpecifics& platform,
                     RenderPack& pack);

} // namespace tvx::render
