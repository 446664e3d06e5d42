/*
 * Makes wxEVT_TEXT_ENTER press the dialog's default button by sending that button a click event;
 * if the button is missing or disabled, the event is skipped instead.
 */
#include "tvx/ui/wx/dialogs/default_button_on_enter.hpp"

#include <wx/toplevel.h>

namespace tvx::ui::wx {

void press_default_button_on_enter(wxTopLevelWindow& dialog) {
  dialog.Bind(wxEVT_TEXT_ENTER, [&dialog](wxCommandEvent& event) {
    wxWindow* button = dialog.GetDefaultItem();
    if (button == nullptr || !button->IsEnabled()) {
      event.Skip();
      return;
    }
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  });
}

} // namespace tvx::ui::wx
