#pragma once

// Mouse events of a window into the mouse state that scenes read while they
// build the next frame. Positions are in the window's device-independent
// pixels (what GTK reports) divided by the window's zoom.

#include "tvx/render/interaction/mouse_state.hpp"

#include <functional>

class wxEvtHandler;
class wxWindow;
class wxMouseEvent;

namespace tvx::ui::wx {

// Buttons, one-shot double-click flags, position and modifiers of the event.
// A left press captures the mouse (unless held already) and a left release
// releases it; both copy the position into the anchor (lastPosition). A
// leave without capture drops the position, the buttons and the anchor; a
// leave while captured changes nothing but the position.
void update_mouse_state(render::MouseState& mouse, wxWindow& window, const wxMouseEvent& event, double zoom);

// Binds the handler to the twelve mouse events a scene window follows: the
// three buttons' presses, releases and double clicks, motion, entering and
// leaving (not the wheel).
void bind_scene_mouse_events(wxEvtHandler& target, const std::function<void(wxMouseEvent&)>& handler);

// The toolkit took the capture away (another window, a grab): the same as a
// leave without capture.
void mouse_capture_lost(render::MouseState& mouse);

} // namespace tvx::ui::wx
