#pragma once

// The timescale strip above a timescaled chart: its shown tiers stacked in
// equal heights, the stretch of the time axis by a left drag in the strip
// and the timescale's context menu on a right click.

#include "tvx/core/layout/timescaling.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/time/time_scale.hpp"

#include <cstdint>

namespace tvx {
class Layout;
}

namespace tvx::render {

struct TimescaleIds {
  std::uint64_t strip = 0;
  std::uint64_t stretch = 0;
  std::uint64_t menu = 0;
};
TimescaleIds timescale_ids();

// The pixels per day a stretch may reach.
inline constexpr double minimum_pixels_per_day = 0.1;
inline constexpr double maximum_pixels_per_day = 100.0;

// Draws the strip for one frame and appends its actions. stretchAnchor is
// the caller's, kept between frames: a stretch stores the pixels per day of
// its start there. Returns the pixels per day the caller should show:
// timeScale.pixelsPerDay unless a stretch is in progress.
double timescale(const Timescaling::Tiers& tiers, const TimeScale& timeScale, const Layout& layout,
                 double& stretchAnchor, const Pane& pane, UIActions& actions, RenderPack& pack);

} // namespace tvx::render
