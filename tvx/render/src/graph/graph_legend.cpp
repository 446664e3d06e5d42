/*
 * Draws one entry of the graph legend, a colour swatch followed by the element's name, and returns
 * the width it took. The caller adds that width to x to place the next entry.
 */
#include "tvx/render/graph/graph_legend.hpp"

#include "tvx/core/layout/graph_element.hpp"
#include "tvx/render/platform/text_metrics.hpp"

#include <string>

namespace tvx::render {
namespace {

constexpr Color legend_text_color{0.2f, 0.2f, 0.2f, 1.0f};
constexpr double histogram_swatch_width = 10.0;
constexpr double curve_swatch_width = 3.0;
constexpr double curve_swatch_length = 20.0;

} // namespace

double legend_entry(const GraphElement& element, double x, const Pane& legendPane, RenderPack& pack) {
  const auto* timescaled = dynamic_cast<const TimescaledGraphElement*>(&element);
  // Other elements draw nothing and take no width, though the caller still adds its gap.
  if (timescaled == nullptr) {
    return 0.0;
  }
  NativeFont font;
  resolve_default_font(font, pack);
  const FontExtents fe = font_extents(font, pack);
  const TextExtents te = text_extents(timescaled->name, font, pack);
  const point_di p{x, legendPane.rect.height * 0.5 - fe.ascent * 0.5};

  double textOffset = 0.0;
  if (const auto* histogram = dynamic_cast<const TimescaledHistogramGraphElement*>(timescaled)) {
    // A bar as tall as the label's ascent.
    pack.push(DrawLine{p + point_di{5.0, 0.0}, p + point_di{5.0, -te.yBearing},
                       Pen{histogram->color, histogram_swatch_width, 0, 0}});
    // The swatch line is 10 wide and centred on 5, so it covers 0 to 10 and leaves 3 pixels before
    // the name.
    textOffset = 13.0;
  } else if (const auto* line = dynamic_cast<const TimescaledLineGraphElement*>(timescaled)) {
    const double middle = -te.yBearing * 0.5;
    pack.push(DrawLine{p + point_di{0.0, middle}, p + point_di{curve_swatch_length, middle},
                       Pen{line->color, curve_swatch_width, 0, 0}});
    textOffset = 23.0;
  }
  // Text is placed by its baseline, and -yBearing moves that down from p by the height of the
  // text.
  pack.push(DrawCachedText{p + point_di{textOffset, -te.yBearing}, std::string(timescaled->name), font,
                           legend_text_color});
  // An advance of 40 gives a histogram entry a width of 53.
  return te.xAdvance + textOffset;
}

} // namespace tvx::render
