#pragma once

// Vertical lines across a timescaled pane at a date, with an optional label
// written upwards along them, and the repeated lines of interval sightlines.

#include "tvx/core/layout/sightline.hpp"
#include "tvx/core/time/base_unit.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/style/pen.hpp"
#include "tvx/render/time/time_scale.hpp"

#include <cstdint>
#include <optional>

namespace tvx {
class Layout;
}

namespace tvx::render {

// Draws one sightline at content x; the label's rectangle in content
// coordinates when a label was drawn. The label is written upwards, left of
// the line on side 0 and right of it on any other side; `offset` raises it
// above its lowest place. The layout may be null: an expression label then
// writes nothing.
std::optional<rect_di> sightline(double x, const std::optional<SightlineLabel>& label, double offset, const Pen& pen,
                                 const Layout* layout, const Pane& pane, RenderPack& pack);

// A line at every interval-th boundary of the unit visible in the pane,
// counting the boundary at or before the origin as 0.
void interval_sightlines(BaseUnit unit, std::int32_t interval, const Pen& pen, const TimeScale& scale,
                         const Pane& pane, RenderPack& pack);

} // namespace tvx::render
