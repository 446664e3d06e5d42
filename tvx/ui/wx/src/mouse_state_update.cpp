/*
 * Folds each wx mouse event into the MouseState that the scene reads, with positions in unzoomed,
 * display-independent units. A left press captures the mouse, so a drag goes on outside the
 * window, and the left release ends it. Leaving without capture, or losing the capture, clears the
 * position and the buttons.
 */
#include "tvx/ui/wx/mouse_state_update.hpp"

#include <wx/event.h>
#include <wx/window.h>

namespace tvx::ui::wx {
namespace {

// Only a press seen here sets the flag, so a button already held on entering does not count. Any
// event that finds the button up clears it, even if the release was missed.
void follow_button(bool& down, bool pressed, bool held) {
  if (pressed) {
    down = true;
  } else if (!held) {
    down = false;
  }
}

void leave_uncaptured(render::MouseState& mouse) {
  mouse.hasPosition = false;
  mouse.leftDown = false;
  mouse.middleDown = false;
  mouse.rightDown = false;
  mouse.lastPosition = mouse.position;
  mouse.lastHasPosition = false;
}

} // namespace

void update_mouse_state(render::MouseState& mouse, wxWindow& window, const wxMouseEvent& event, double zoom) {
  follow_button(mouse.leftDown, event.LeftDown(), event.LeftIsDown());
  follow_button(mouse.middleDown, event.MiddleDown(), event.MiddleIsDown());
  follow_button(mouse.rightDown, event.RightDown(), event.RightIsDown());

  mouse.leftDoubleClick = event.LeftDClick();
  mouse.middleDoubleClick = event.MiddleDClick();
  mouse.rightDoubleClick = event.RightDClick();

  const wxPoint dip = window.ToDIP(event.GetPosition());
  // A zoom of zero or less counts as 1. At zoom 1.5, x = 300 becomes 200.
  const double z = zoom > 0.0 ? zoom : 1.0;
  mouse.position = render::point_di{dip.x / z, dip.y / z};
  mouse.hasPosition = true;

  // Runs after the position is stored, since leave_uncaptured copies it to lastPosition and then
  // marks both as not valid.
  if (event.Leaving() && !window.HasCapture()) {
    leave_uncaptured(mouse);
  }
  if (event.LeftDown()) {
    // wx stacks captures, so capturing only when there is none lets one release end it.
    if (!window.HasCapture()) {
      window.CaptureMouse();
    }
    mouse.lastPosition = mouse.position;
    mouse.lastHasPosition = mouse.hasPosition;
  }
  if (event.LeftUp()) {
    if (window.HasCapture()) {
      window.ReleaseMouse();
    }
    mouse.lastPosition = mouse.position;
    mouse.lastHasPosition = mouse.hasPosition;
  }

  mouse.controlDown = event.ControlDown();
  mouse.shiftDown = event.ShiftDown();
  mouse.altDown = event.AltDown();
  mouse.metaDown = event.MetaDown();
}

void bind_scene_mouse_events(wxEvtHandler& target, const std::function<void(wxMouseEvent&)>& handler) {
  const std::reference_wrapper<const wxEventTypeTag<wxMouseEvent>> types[] = {
      wxEVT_LEFT_DOWN,  wxEVT_LEFT_UP,  wxEVT_LEFT_DCLICK,  wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,    wxEVT_MIDDLE_DCLICK,
      wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MOTION,      wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW};
  for (const auto& type : types) {
    // Each binding keeps its own copy of the handler, so whatever it refers to must outlive the
    // bindings.
    target.Bind(type.get(), handler);
  }
}

// The capture is already gone here, so only the state is reset and nothing is released.
void mouse_capture_lost(render::MouseState& mouse) { leave_uncaptured(mouse); }

} // namespace tvx::ui::wx
