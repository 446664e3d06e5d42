#pragma once

// One tier of date labels over a time axis: its background and frame, the
// boundaries of its units (a highlight and a shadow line where the labels
// fit, faint ticks where they do not) and the labels of the visible units.

#include "tvx/core/layout/timescaling.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/time/time_scale.hpp"

namespace tvx {
class Layout;
}

namespace tvx::render {

// Draws the tier into rect (window coordinates), its content scrolled
// horizontally by scrollX. Positions are whole days.
void draw_timescale_tier(const Tier& tier, const TimeScale& timeScale, const rect_di& rect, double scrollX,
                         const Layout& layout, RenderPack& pack);

} // namespace tvx::render
