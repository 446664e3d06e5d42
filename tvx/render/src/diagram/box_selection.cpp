/*
 * Decides whether a bar shows as selected from the box, the held keys and its present state, and
 * queues SelectActivity for touched bars that end up selected once the box is released.
 */
#include "tvx/render/diagram/box_selection.hpp"

namespace tvx::render {

bool box_selected_state(const std::optional<BoxSelection>& box, std::optional<double> startX,
                        std::optional<double> finishX, double top, double bottom, bool selected,
                        const MouseState& mouse, const Activity& activity, UIActions& actions) {
  if (!box || (!startX && !finishX)) return selected;
  const double left = startX.value_or(*finishX);
  const double right = finishX.value_or(*startX);
  const rect_di bar{left, top, right - left, bottom - top};
  if (intersects(bar, box->box)) {
    // Control toggles a touched bar; otherwise touching selects it.
    const bool drawnSelected = mouse.controlDown ? !selected : true;
    if (box->released && drawnSelected) actions.emplace_back(SelectActivity{ActivityRef::of(&activity)});
    return drawnSelected;
  }
  // Without Control or Shift the box replaces the selection.
  if (!mouse.controlDown && !mouse.shiftDown) return false;
  if (selected) actions.emplace_back(SelectActivity{ActivityRef::of(&activity)});
  return selected;
}

} // namespace tvx::render
