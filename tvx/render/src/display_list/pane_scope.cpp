/*
 * Brackets a pane's drawing in a clip and a translation; end_scope closes them in reverse order,
 * so the pairs nest properly.
 */
#include "tvx/render/display_list/pane_scope.hpp"

namespace tvx::render {

void begin_scope(RenderPack& pack, const rect_di& clip, point_di offset, ScopeNames names) {
  pack.push(BeginClip{clip, names.clipping});
  pack.push(BeginTranslate{offset.x, offset.y, names.translation});
}

void end_scope(RenderPack& pack, ScopeNames names) {
  pack.push(EndTranslate{names.translation});
  pack.push(EndClip{names.clipping});
}

} // namespace tvx::render
