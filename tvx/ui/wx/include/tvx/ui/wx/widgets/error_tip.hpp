#pragma once

// A tip under an entry that tells what is wrong with its text: the error
// icon (or another, a warning's), a bold title and the message, drawn in the
// theme's tool tip colours (background and text alike, so that a dark theme
// stays readable; the toolkit's rich tool tip drew dark text on a dark
// background). It goes when the user clicks elsewhere or presses a key, or
// after a while. Every error and warning tip of the program is one.

#include <wx/artprov.h>
#include <wx/popupwin.h>

#include <memory>

class wxRect;
class wxString;
class wxTimer;

namespace tvx::ui::wx {

class ErrorTip : public wxPopupTransientWindow {
public:
  ErrorTip(wxWindow* anchor, const wxString& title, const wxString& message, const wxArtID& icon = wxART_ERROR);
  ~ErrorTip() override;

  // Shows the tip under the anchor, or under the part of it given in its
  // client coordinates (above it near the screen's bottom).
  void showUnder(wxWindow* anchor, const wxRect* part = nullptr);
  // Goes as it does when its time is up.
  void expire() { DismissAndNotify(); }

private:
  void OnDismiss() override;

  std::unique_ptr<wxTimer> timer_; // not a window: the tip's going does not take it
};

// Opens an error tip under the anchor (or the part of it); it deletes
// itself once dismissed.
ErrorTip* show_error_tip(wxWindow* anchor, const wxString& title, const wxString& message);
ErrorTip* show_error_tip(wxWindow* anchor, const wxString& title, const wxString& message, const wxArtID& icon,
                         const wxRect* part = nullptr);

} // namespace tvx::ui::wx
