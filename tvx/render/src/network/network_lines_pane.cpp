// The line-number strip at the left of a network diagram.

#include "tvx/render/display_list/pane_scope.hpp"
#include "tvx/render/network/line_number_texts.hpp"
#include "tvx/render/network/network_model.hpp"
#include "tvx/render/platform/text_metrics.hpp"

#include <algorithm>

namespace tvx::render {
namespace {

constexpr ScopeNames network_lines_scope{"network_lines_clipping", "network_lines_translation"};
constexpr Color strip_background{0.935f, 0.935f, 0.935f, 1.0f};
constexpr Color ridge_color{0.965f, 0.965f, 0.965f, 1.0f};
constexpr Color lines_separator_color{0.835f, 0.835f, 0.835f, 1.0f};
constexpr Color number_color{0.5f, 0.5f, 0.5f, 1.0f};

} // namespace

// Draws in the same vertical coordinates as lineTops, so only lines crossing the scrolled view are
// pushed, and an empty model gets just the background.
void NetworkModel::drawNetworkLines(const Pane& pane, RenderPack& pack) const {
  begin_pane(pack, pane, network_lines_scope);
  const double width = pane.rect.width;
  pack.push(DrawRectangle{{pane.scroll.x, pane.scroll.y, width, pane.rect.height}, std::nullopt,
                          SolidBrush{strip_background}});
  // The extra empty line below the model is never numbered.
  const auto numbered = static_cast<std::ptrdiff_t>(std::max<std::size_t>(lineTops.size(), 2) - 2);
  // The last line whose top lies above the view's upper edge, clamped to 0: with tops 0, 40, 80,
  // 120 and a scroll of 50, lower_bound gives 2 and first is 1.
  const std::ptrdiff_t first =
      std::max<std::ptrdiff_t>(std::lower_bound(lineTops.begin(), lineTops.end(), pane.scroll.y) - lineTops.begin() - 1, 0);
  // Exclusive end. In that example a height of 60 puts the lower edge at 110 and upper_bound gives
  // 3, but four tops number only two lines, so stop is 2.
  const std::ptrdiff_t stop = std::min<std::ptrdiff_t>(
      numbered, std::upper_bound(lineTops.begin(), lineTops.end(), pane.scroll.y + pane.rect.height) - lineTops.begin());
  if (first < stop) {
    const NativeFont font = native_font(pack.platform ? pack.platform->systemFonts.defaultGui : Font{}, pack);
    for (std::ptrdiff_t i = first; i < stop; ++i) {
      const auto line = static_cast<std::int32_t>(i);
      const double top = lineTop(line);
      const double bottom = lineBottom(line);
      // The wide ridge goes first so the narrower separator lies on top, leaving 0.65 of ridge
      // showing on either side.
      pack.push(DrawLine{{0, bottom}, {width, bottom}, Pen{ridge_color, 2.3, 0, 0}});
      pack.push(DrawLine{{0, bottom}, {width, bottom}, Pen{lines_separator_color, 1.0, 0, 0}});
      pack.push(DrawTextBox{{0, top, width, bottom - top}, 1, 1, line_number_text(static_cast<std::size_t>(i)), font,
                            number_color, std::nullopt, true});
    }
  }
  // Must close the scope begin_pane opened, with the same names, even when no line is drawn.
  end_scope(pack, network_lines_scope);
}

} // namespace tvx::render
