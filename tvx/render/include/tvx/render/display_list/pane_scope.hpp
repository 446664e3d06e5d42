#pragma once

#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <string_view>

namespace tvx::render {

// The names of a scene part's clip and translation scopes ("x_clipping",
// "x_translation"); literals, as scope names must outlive the frame.
struct ScopeNames {
  std::string_view clipping;
  std::string_view translation;
};

// A clip to the rectangle and a translation by the offset, closed by
// end_scope in reverse order.
void begin_scope(RenderPack& pack, const rect_di& clip, point_di offset, ScopeNames names);
void end_scope(RenderPack& pack, ScopeNames names);

// The pane's clip and its translation by origin minus scroll, so the scene
// draws in content coordinates.
inline void begin_pane(RenderPack& pack, const Pane& pane, ScopeNames names) {
  begin_scope(pack, pane.rect, {pane.rect.x - pane.scroll.x, pane.rect.y - pane.scroll.y}, names);
}

} // namespace tvx::render
