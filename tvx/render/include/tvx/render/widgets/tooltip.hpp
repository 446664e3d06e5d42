#pragma once

// A dark rounded box of text with a pointer touching what it describes,
// drawn above everything of the current group on the side where it fits.

#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <cstdint>
#include <string>

namespace tvx::render {

// Placements of a tool tip around its target.
enum class TooltipPlacement : std::int32_t {
  Above = 0,
  Below = 1,
  Left = 2,
  Right = 3,
  AboveLeft = 4,
  AboveRight = 5,
  BelowLeft = 6,
  BelowRight = 7,
};

// The target is in the caller's content coordinates (the tool tip pushes no
// clip or translation). Nothing is drawn when no placement fits the visible
// part of the pane.
void tooltip(std::string text, const rect_di& target, const Pane& pane, RenderPack& pack,
             TooltipPlacement placement);

// Above a point.
void tooltip_at(std::string text, point_di point, const Pane& pane, RenderPack& pack);

} // namespace tvx::render
