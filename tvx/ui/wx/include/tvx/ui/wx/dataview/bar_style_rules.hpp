#pragma once

// The window-free rules of the bar style list and its preview cells:
// when two bar styles count as the same, the size a preview asks for and
// the display list that draws one preview.

#include "tvx/core/layout/bar.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <optional>

namespace tvx::render {
class RenderPack;
}

namespace tvx::ui::wx {

// Equal in everything a chart draws of them: the comparison-template flag
// and the end points' colour overrides take no part; filters compare by
// identity.
bool bar_styles_equal(const Bar& a, const Bar& b);

struct BarPreviewSize {
  int width = 0;
  int height = 0;
};

// The preview of a bar of the height (none: no bar) at scale s, at least
// as wide as the column.
BarPreviewSize bar_preview_size(std::optional<std::int32_t> barHeight, double s, int columnWidth);

struct BarPreviewEnds {
  std::optional<double> startX;
  std::optional<double> finishX;
};

// Where the end points go in an inner area from left, width wide: the
// start a bar height from the left edge and the finish a bar height from
// the right, both at the same place once the area is at most two heights.
BarPreviewEnds bar_preview_ends(const Bar& bar, double left, double width);

// Clears the pack and fills it with the preview of the bar in the cell
// (device pixels) at scale s, shifted by the device origin.
void build_bar_preview(render::RenderPack& pack, const Bar& bar, const render::rect_di& cell, double s,
                       render::point_di deviceOrigin);

} // namespace tvx::ui::wx
