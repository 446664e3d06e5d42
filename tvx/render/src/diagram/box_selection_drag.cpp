#include "tvx/render/diagram/box_selection_drag.hpp"

#include "tvx/render/geometry/rect_operations.hpp"

namespace tvx::render {

namespace {

// The box spanned by the recorded press and the mouse, in the content
// coordinates of the pane; none without a press position, a recorded pane
// or a mouse position.
std::optional<rect_di> box_of(const Active& record, const Pane& pane, const MouseState& mouse) {
  if (!record.hasPressPosition || !record.pane || !mouse.hasPosition) return std::nullopt;
  const point_di origin{pane.rect.x, pane.rect.y};
  const point_di start = record.pressPosition - origin + record.pane->scroll;
  const point_di end = mouse.position - origin + pane.scroll;
  return rect_union(rect_di{start.x, start.y, 0.0, 0.0}, rect_di{end.x, end.y, 0.0, 0.0});
}

} // namespace

BoxDrag box_selection_drag(const Pane& pane, RenderPack& pack, UIActions& actions, float fillAlpha) {
  BoxDrag box;
  if (const std::optional<Active> record = released(box_selection_id, pack)) {
    actions.emplace_back(ClearSelection{});
    box.rect = box_of(*record, pane, pack.mouse);
    box.released = true;
  }
  if (isPressed(box_selection_id, pack)) {
    if (const std::optional<rect_di> rect = box_of(pack.active, pane, pack.mouse)) {
      box.rect = rect;
      const Color& highlight = pack.platform->highlightColor;
      Color fill = highlight;
      fill.alpha = fillAlpha;
      pack.push(DrawRoundedRectangle{*rect, 2.0, Pen{highlight, 1.0, 0, 0}, SolidBrush{fill}});
    }
  }
  return box;
}

void start_box_selection(const Pane& pane, RenderPack& pack) {
  if (press(box_selection_id, pack)) {
    pack.active.pane = pane;
    pack.active.capture = pane.name;
  }
}

} // namespace tvx::render
