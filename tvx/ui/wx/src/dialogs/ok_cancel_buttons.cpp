/*
 * Builds a row of OK and Cancel buttons for a dialog; Realize() comes last, since it arranges the
 * buttons added before it.
 */
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"

#include <wx/button.h>
#include <wx/sizer.h>

namespace tvx::ui::wx {

wxStdDialogButtonSizer* make_ok_cancel_buttons(wxWindow* dialog) {
  auto* buttons = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(dialog, wxID_OK, "&OK");
  ok->SetDefault();
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(dialog, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  return buttons;
}

} // namespace tvx::ui::wx
