#include "tvx/app/modal_dialog_watch.hpp"

#include <wx/app.h>

namespace tvx::app {

int ModalDialogWatch::Enter(wxDialog*) {
  ++running_;
  return wxID_NONE;
}

void ModalDialogWatch::Exit(wxDialog*) {
  if (running_ > 0 && --running_ == 0 && all_closed_ && wxTheApp != nullptr) {
    // The dialog's ShowModal has not returned yet: its caller goes on first.
    wxTheApp->CallAfter(all_closed_);
  }
}

} // namespace tvx::app
