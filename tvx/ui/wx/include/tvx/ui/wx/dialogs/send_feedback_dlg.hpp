#pragma once

// The feedback form: comments, an optional e-mail address and whether the
// application logs and the open projects go with it (both off until the
// user checks them). It lists what the report will hold. "&Send" closes it
// with OK.

#include <wx/dialog.h>

class wxCheckBox;
class wxCommandEvent;
class wxStaticText;
class wxTextCtrl;

namespace tvx::ui::wx {

class SendFeedbackDlg : public wxDialog {
public:
  static constexpr int dialogId = 10000;

  explicit SendFeedbackDlg(wxWindow* parent, wxWindowID id = dialogId, const wxString& caption = "Send Feedback",
                           const wxSize& size = wxSize(267, 185));

  wxString comments() const;
  wxString email() const;
  bool includeLogs() const;
  bool includeProjects() const;
  // What the report will hold, as the form shows it.
  wxString contentsText() const;

  void onIncludeChanged(wxCommandEvent& event);

  wxTextCtrl* commentsField = nullptr;
  wxTextCtrl* emailField = nullptr;
  wxCheckBox* logsBox = nullptr;
  wxCheckBox* projectsBox = nullptr;
  wxStaticText* contentsLabel = nullptr;

private:
  void showContents();
};

} // namespace tvx::ui::wx
