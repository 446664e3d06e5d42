#pragma once

// The entries of the legend strip below a timescaled graph: a swatch in the
// element's colour (a bar for histograms, a line for curves) and its name.

#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"

namespace tvx {
class GraphElement;
}

namespace tvx::render {

// Draws the entry of the element starting at x, vertically centred in the
// legend pane (content coordinates), and returns its width. Elements that
// are not timescaled draw nothing and take no width.
double legend_entry(const GraphElement& element, double x, const Pane& legendPane, RenderPack& pack);

} // namespace tvx::render
