/*
 * Runs one frame of the timescale strip: it takes mouse input for stretching and for the context
 * menu, then draws the shown tiers stacked from top to bottom. The press state lives in the pack
 * and the scale at press time in stretchAnchor, so both must survive between frames. Tiers are
 * drawn with the scale passed in; the stretched one is only returned, and shows once the caller
 * passes it back.
 */
#include "tvx/render/timescale/timescale.hpp"

#include "tvx/render/hashing/render_hash.hpp"
#include "tvx/render/interaction/interaction.hpp"
#include "tvx/render/timescale/timescale_tier.hpp"

#include <algorithm>
#include <cmath>

namespace tvx::render {
namespace {

constexpr std::string_view timescale_section = "timescale";

// The pixels per day that keep the date under the press point under the
// mouse. A press less than a pixel right of the strip's left edge has no
// date to keep, and a stretch that would leave the finite numbers keeps the
// current scale.
double stretched_pixels_per_day(double current, double anchor, double pressX, double mouseX, const rect_di& rect) {
  const double pressOffset = pressX - rect.x;
  // Written as a negated comparison so that a NaN anchor is rejected too.
  if (pressOffset < 1.0 || !(anchor > 0.0) || !std::isfinite(anchor)) {
    return current;
  }
  // The divisor is the number of days between the left edge and the press point. With an anchor of
  // 10 and a press at 200 pixels that is 20 days, so a mouse at 300 gives 15 pixels per day.
  const double stretched = (mouseX - rect.x) / (pressOffset / anchor);
  if (std::isnan(stretched)) {
    return current;
  }
  return std::clamp(stretched, minimum_pixels_per_day, maximum_pixels_per_day);
}

} // namespace

TimescaleIds timescale_ids() {
  const std::uint64_t strip = fnv1a_text("timescale");
  // The ids are derived from fixed names, so a press stored in one frame is recognised in the
  // next.
  return {strip, make_id(strip, "timescale_stretch"), make_id(strip, "timescale_menu")};
}

double timescale(const Timescaling::Tiers& tiers, const TimeScale& timeScale, const Layout& layout,
                 double& stretchAnchor, const Pane& pane, UIActions& actions, RenderPack& pack) {
  pack.push(BeginSection{timescale_section});
  const TimescaleIds ids = timescale_ids();
  const MouseState& mouse = pack.mouse;

  if (mouse.hasPosition && contains(mouse.position, pane.rect)) {
    pack.hot = ids.strip;
    // A press starts only while nothing else is active, so a drag begun elsewhere is not taken
    // over when it crosses the strip.
    if (pack.active.id == 0) {
      if (mouse.leftDown) {
        pack.active = new_press(ids.stretch, ActiveButton::Left, {}, pack);
        // Later frames compute from this value, not from the already stretched scale, which would
        // compound the change.
        stretchAnchor = timeScale.pixelsPerDay;
      } else if (mouse.rightDown) {
        pack.active = new_press(ids.menu, ActiveButton::Right, {}, pack);
      }
    }
    if (pack.active.id == 0 && !mouse.rightDown) {
      actions.emplace_back(MouseCursor::SizeWE);
    }
  }

  double result = timeScale.pixelsPerDay;
  // This stands outside the hover test, so a stretch continues when the mouse leaves the strip.
  if (pack.active.id == ids.stretch && mouse.hasPosition) {
    actions.emplace_back(MouseCursor::SizeWE);
    result = stretched_pixels_per_day(timeScale.pixelsPerDay, stretchAnchor, pack.active.pressPosition.x,
                                      mouse.position.x, pane.rect);
  }
  // The release is handled after the stretch, so the last mouse position still counts.
  if (!mouse.leftDown && pack.active.id == ids.stretch) {
    pack.active = Active{};
  }
  // The menu opens on release of the right button, not on the press.
  if (!mouse.rightDown && pack.active.id == ids.menu) {
    pack.active = Active{};
    actions.emplace_back(ContextMenu{TimescaleSubject{}});
  }

  // Hidden tiers take no space: three shown tiers in 60 pixels get 20 each. With none shown, the
  // division is skipped.
  const auto shown = static_cast<double>(std::count_if(tiers.begin(), tiers.end(), [](const Tier& t) { return t.show; }));
  if (shown > 0) {
    const double height = pane.rect.height / shown;
    double y = pane.rect.y;
    for (const Tier& tier : tiers) {
      if (tier.show) {
        draw_timescale_tier(tier, timeScale, {pane.rect.x, y, pane.rect.width, height}, pane.scroll.x, layout, pack);
        y += height;
      }
    }
  }

  pack.push(EndSection{timescale_section});
  return result;
}

} // namespace tvx::render
