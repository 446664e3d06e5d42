#pragma once

// A tip under an entry that tells what is wrong with its text: the error
// icon, a bold title and the message, drawn in the theme's tool tip colours
// (background and text alike, so that a dark theme stays readable). It goes
// when the user clicks elsewhere or presses a key, or after a while.

#include <wx/popupwin.h>

class wxString;
class wxTimer;

namespace tvx::ui::wx {

class ErrorTip : public wxPopupTransientWindow {
public:
  ErrorTip(wxWindow* anchor, const wxString& title, const wxString& message);
  ~ErrorTip() override;

  // Shows the tip under the anchor (above it near the screen's bottom).
  void showUnder(wxWindow* anchor);
  // Goes as it does when its time is up.
  void expire() { DismissAndNotify(); }

private:
  void OnDismiss() override;

  wxTimer* timer_ = nullptr;
};

// Opens an error tip under the anchor; it deletes itself once dismissed.
ErrorTip* show_error_tip(wxWindow* anchor, const wxString& title, const wxString& message);

} // namespace tvx::ui::wx
