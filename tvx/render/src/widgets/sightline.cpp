/*
 * Draws vertical lines over the full visible height of a pane, either one at a given x with an
 * optional label running upwards beside it, or a series at regular date intervals. The series
 * turns each date into an x and calls the single-line function without a label.
 */
#include "tvx/render/widgets/sightline.hpp"

#include "tvx/render/display_list/pane_scope.hpp"
#include "tvx/render/platform/text_metrics.hpp"

#include <cmath>

namespace tvx::render {
namespace {

constexpr ScopeNames sightline_scope{"sightline_clipping", "sightline_translation"};
constexpr double upwards = -1.5707963267948966;

// Only the dash styles keep their pattern; every other style draws solid.
std::int32_t sightline_style(std::int32_t style) { return style >= 1 && style <= 4 ? style : 0; }

std::string label_text(const SightlineLabel& label, const Layout* layout) {
  if (layout != nullptr) {
    return sightline_label_text(label, *layout);
  }
  // Without a layout only plain text can be shown; any other kind of label text comes out empty.
  const auto* plain = std::get_if<std::string>(&label.text);
  return plain != nullptr ? *plain : std::string();
}

} // namespace

std::optional<rect_di> sightline(double x, const std::optional<SightlineLabel>& label, double offset, const Pen& pen,
                                 const Layout* layout, const Pane& pane, RenderPack& pack) {
  begin_pane(pack, pane, sightline_scope);
  std::optional<rect_di> covered;
  if (label) {
    const Font base = pack.platform ? pack.platform->systemFonts.defaultGui : Font{};
    const Font larger = base.scaled(1.1);
    const NativeFont font = native_font(Font(larger.face(), larger.points(), larger.family(), FontWeight::Bold,
                                             larger.style(), larger.underline()),
                                        pack);
    const double t = label->side == 0 ? x - 5 : x + font_extents(font, pack).height - 2;
    // Measured from the visible bottom edge: height 400, scroll 100 and offset 20 put the start of
    // the text at 475.
    const double u = pane.rect.height + pane.scroll.y - 5 - offset;
    std::string text = label_text(*label, layout);
    const TextExtents extents = text_extents(text, font, pack);
    // The text is turned a quarter, so its width runs along y: with zero bearings, a width of 80
    // starting at 475 covers 395 to 475.
    covered = rect_di{t + extents.yBearing, u - extents.width + extents.xBearing, extents.height, extents.width};
    pack.push(DrawText{{t, u}, upwards, std::move(text), font, pen.color});
  }
  const Pen line{pen.color, pen.width, sightline_style(pen.style), 1};
  pack.push(DrawLine{{x, pane.scroll.y}, {x, pane.scroll.y + pane.rect.height}, line});
  end_scope(pack, sightline_scope);
  return covered;
}

void interval_sightlines(BaseUnit unit, std::int32_t interval, const Pen& pen, const TimeScale& scale,
                         const Pane& pane, RenderPack& pack) {
  // A zero interval would make the remainder below a division by zero.
  if (interval == 0) {
    return;
  }
  const DateTime origin = floor_to_unit(unit, scale.origin);
  const auto [first, last] = scale.unitRange(unit, pane.scroll.x, pane.scroll.x + pane.rect.width);
  for (std::int64_t i = first; i <= last; ++i) {
    // Indexes count units from the floored origin and may be negative. Interval 3 over -4 to 7
    // draws -3, 0, 3 and 6, so the lines keep their dates while the pane scrolls.
    if (i % interval != 0) {
      continue;
    }
    DateTime date;
    try {
      date = add_span(origin, BaseSpan{static_cast<std::int32_t>(i), unit});
    } catch (const std::exception&) {
      // A date that cannot be computed costs only its own line; the rest are still drawn.
      continue;
    }
    sightline(scale.toX(date), std::nullopt, 0.0, pen, nullptr, pane, pack);
  }
}

} // namespace tvx::render
