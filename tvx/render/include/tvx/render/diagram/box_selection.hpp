#pragma once

// The rubber-band selection as a bar sees it: whether the bar is drawn as
// selected while the box is dragged, and which activities the release
// selects. The Gantt rows and the network nodes share it.

#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/interaction/mouse_state.hpp"

#include <optional>

namespace tvx {
class Activity;
}

namespace tvx::render {

// The box of the frame in content coordinates, and whether it was released
// in this frame.
struct BoxSelection {
  rect_di box;
  bool released = false;
};

// The bar's rectangle (startX..finishX, top..bottom; a missing end taken as
// the other) against the box. Inside: drawn as selected unless the first
// modifier (Control) toggles a selected one off; the release selects it.
// Outside: without modifiers drawn unselected; with one the selection stays
// and a selected activity is reported selected in every frame. Without a
// box, or without either end, the bar is drawn as it is selected.
bool box_selected_state(const std::optional<BoxSelection>& box, std::optional<double> startX,
                        std::optional<double> finishX, double top, double bottom, bool selected,
                        const MouseState& mouse, const Activity& activity, UIActions& actions);

} // namespace tvx::render
