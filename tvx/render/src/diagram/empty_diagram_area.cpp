#include "tvx/render/diagram/empty_diagram_area.hpp"

#include "tvx/render/diagram/box_selection_drag.hpp"
#include "tvx/render/interaction/interaction.hpp"

#include <boost/uuid/uuid.hpp>

namespace tvx::render {

const RelateDrag* active_relate_drag(const RenderPack& pack) {
  if (pack.active.id == 0 || !pack.active.payload) return nullptr;
  return std::get_if<RelateDrag>(&*pack.active.payload);
}

void empty_diagram_area(const Pane& pane, const ContextMenuSubject& menu, RenderPack& pack, UIActions& actions) {
  if (hovered(empty_diagram_area_id, pane.rect, pane, pack)) {
    start_box_selection(pane, pack);
  }
  // The right click is tested over the pane in window coordinates; it
  // reports only while the empty area is the hot item.
  if (rightClickedRect(empty_diagram_area_id, pane.rect, pane, pack)) {
    actions.emplace_back(ContextMenu{menu});
  }
  if (pack.active.id != 0 && pack.active.payload && !pack.mouse.leftDown &&
      hovered(empty_diagram_area_id, pane.rect, pane, pack)) {
    const RelateDrag* drag = active_relate_drag(pack);
    if (drag != nullptr && !drag->activity.is_nil()) {
      actions.emplace_back(QueryCreateMultipleRelationships{drag->activity, drag->end != 0 ? 1 : 0});
      pack.active = Active{};
    }
  }
}

} // namespace tvx::render
