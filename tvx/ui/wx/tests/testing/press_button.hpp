#pragma once

// Presses a button as a click does: its command event, processed by the
// button, so that it travels to the dialog's handlers.

#include <wx/button.h>

namespace tvx::ui::wx::testing {

inline void press_button(wxButton* button) {
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

} // namespace tvx::ui::wx::testing
