#pragma once

// Vertical lines across a timescaled pane at a date, with an optional label
// written upwards along them, and the repeated lines of interval sightlines.

#include "tvx/core/expression/layout_expression.hpp"
#include "tvx/core/time/base_unit.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/style/pen.hpp"
#include "tvx/render/time/time_scale.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace tvx {
class Layout;
}

namespace tvx::render {

// A sightline's label: a plain text or an expression evaluated in the
// layout; placement 0 writes it left of the line, any other value right.
struct SightlineLabel {
  std::variant<std::string, LayoutExpression> text;
  std::int32_t placement = 0;
};

// Draws one sightline at content x; the label's rectangle in content
// coordinates when a label was drawn. `offset` raises the label above its
// lowest place. The layout may be null when there is no label expression.
std::optional<rect_di> sightline(double x, const std::optional<SightlineLabel>& label, double offset, const Pen& pen,
                                 const Layout* layout, const Pane& pane, RenderPack& pack);

// A line at every interval-th boundary of the unit visible in the pane,
// counting the boundary at or before the origin as 0.
void interval_sightlines(BaseUnit unit, std::int32_t interval, const Pen& pen, const TimeScale& scale,
                         const Pane& pane, RenderPack& pack);

} // namespace tvx::render
