#pragma once

// The highlight of a grabbed or hovered bar end, in the colour of the end's
// symbol (or of the body when the end draws none), drawn by the bar's
// caller after the bar.

#include "tvx/core/layout/bar.hpp"
#include "tvx/core/values/color.hpp"
#include "tvx/render/diagram/bar_drawing.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <cstdint>

namespace tvx::render {

// The colour of the end (0 start, 1 finish): its symbol's fill when it
// draws one, else the body's; an override fill of that part first.
Color bar_end_color(const Bar& bar, std::int32_t end, const BarColors& colors);

// The rectangle inset by 2, outlined in the colour darkened by 0.3 and
// filled with it shaded by 0.3.
void draw_bar_end_highlight(const rect_di& r, const Color& color, RenderPack& pack);

} // namespace tvx::render
