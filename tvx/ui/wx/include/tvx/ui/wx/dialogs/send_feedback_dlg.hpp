#pragma once

// The feedback form: a comment, an optional e-mail address and whether the
// application logs and the open projects go with the report (both off
// until the user ticks them). It lists what the report will carry and
// neither checks nor sends anything; "&Send" closes it with OK and the
// opener reads the controls.

#include "tvx/ui/wx/dialogs/feedback_contents.hpp"

#include <wx/dialog.h>

class wxCheckBox;
class wxCommandEvent;
class wxStaticText;
class wxTextCtrl;

namespace tvx::ui::wx {

class SendFeedbackDlg : public wxDialog {
  wxDECLARE_DYNAMIC_CLASS(SendFeedbackDlg);
  wxDECLARE_EVENT_TABLE();

public:
  static constexpr int dialogId = 10000;
  static constexpr int commentsId = 10001;
  static constexpr int logsId = 10002;
  static constexpr int projectsId = 10003;
  static constexpr int emailId = 10004;

  SendFeedbackDlg() = default;
  // `offered` names the log files and projects the boxes would add; its
  // flags are the form's own.
  explicit SendFeedbackDlg(wxWindow* parent, const wxString& caption = "Send Feedback",
                           const wxSize& size = wxSize(267, 185), FeedbackContents offered = {});
  bool Create(wxWindow* parent, const wxString& caption = "Send Feedback", const wxSize& size = wxSize(267, 185),
              FeedbackContents offered = {});

  wxString comments() const;
  wxString email() const;
  bool includeLogs() const;
  bool includeProjects() const;
  // What the report will carry, as the form lists it.
  FeedbackContents contents() const;

  wxTextCtrl* commentsField = nullptr;
  wxTextCtrl* emailField = nullptr;
  wxCheckBox* logsBox = nullptr;
  wxCheckBox* projectsBox = nullptr;
  wxStaticText* contentsLabel = nullptr;

private:
  void createControls();
  void showContents();

  FeedbackContents offered_;
};

} // namespace tvx::ui::wx
