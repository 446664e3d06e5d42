/*
 * Collects feedback from the user and shows, as they type and tick, what would be sent. Create
 * stores the offered contents, builds the controls and then binds them to a refresh of the summary
 * label. The summary is computed by contents(), which lays the present state of the controls over
 * the offered contents. The sending itself is not done here; a caller reads the accessors.
 */
#include "tvx/ui/wx/dialogs/send_feedback_dlg.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {

// Run-time creation uses the default constructor, so an object made that way must go through
// Create before its accessors are used.
wxIMPLEMENT_DYNAMIC_CLASS(SendFeedbackDlg, wxDialog);

wxBEGIN_EVENT_TABLE(SendFeedbackDlg, wxDialog)
wxEND_EVENT_TABLE()

SendFeedbackDlg::SendFeedbackDlg(wxWindow* parent, const wxString& caption, const wxSize& size,
                                 FeedbackContents offered) {
  Create(parent, caption, size, std::move(offered));
}

bool SendFeedbackDlg::Create(wxWindow* parent, const wxString& caption, const wxSize& size,
                             FeedbackContents offered) {
  // Must come before createControls, which fills the summary label and so already reads offered_
  // through contents().
  offered_ = std::move(offered);
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL)) {
    return false;
  }
  // The sizer now holds the buttons too, so the size hints that follow measure the finished
  // layout.
  createControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  // The list follows what the user fills in and ticks.
  const auto update = [this](wxCommandEvent& event) {
    showContents();
    // Lets other handlers for the same event run as well.
    event.Skip();
  };
  commentsField->Bind(wxEVT_TEXT, update);
  emailField->Bind(wxEVT_TEXT, update);
  logsBox->Bind(wxEVT_CHECKBOX, update);
  projectsBox->Bind(wxEVT_CHECKBOX, update);
  return true;
}

void SendFeedbackDlg::createControls() {
  const int border = FromDIP(3);
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Installed before anything is added, so that showContents finds a sizer when it is called
  // further down.
  SetSizer(top);
  top->Add(new wxStaticText(this, wxID_STATIC, "Comments:"), 0, wxALL, border);
  commentsField = new wxTextCtrl(this, commentsId, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(250, 100)),
                                 wxTE_MULTILINE);
  top->Add(commentsField, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, border);
  auto* emailRow = new wxBoxSizer(wxHORIZONTAL);
  emailRow->Add(new wxStaticText(this, wxID_STATIC, "Email (optional):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  emailField = new wxTextCtrl(this, emailId, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(150), -1));
  emailRow->Add(emailField, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  top->Add(emailRow, 0, wxEXPAND);
  // Both start unticked: nothing of the user's goes out unless asked for.
  logsBox = new wxCheckBox(this, logsId, "Include application logs");
  logsBox->SetValue(false);
  top->Add(logsBox, 0, wxALL, border);
  projectsBox = new wxCheckBox(this, projectsId, "Include currently open projects");
  projectsBox->SetValue(false);
  top->Add(projectsBox, 0, wxALL, border);
  contentsLabel = new wxStaticText(this, wxID_ANY, wxEmptyString);
  top->Add(contentsLabel, 0, wxEXPAND | wxALL, border);
  // Has to follow the four inputs and the label, because showContents reads or writes every one of
  // them.
  showContents();
  auto* buttons = new wxStdDialogButtonSizer;
  auto* send = new wxButton(this, wxID_OK, "&Send");
  send->SetDefault();
  buttons->AddButton(send);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  // Realize puts the added buttons into the platform's usual order; without it they would not be
  // laid out.
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, border);
}

void SendFeedbackDlg::showContents() {
  const wxString text = wxString::FromUTF8(feedback_contents_text(contents()));
  // Most keystrokes do not change the list, and returning here avoids a new layout for each of
  // them.
  if (text == contentsLabel->GetLabelText()) {
    return;
  }
  // Shows an ampersand literally instead of treating it as a mnemonic marker; GetLabelText above
  // is its matching reader.
  contentsLabel->SetLabelText(text);
  // A longer list may need more room; the dialog never shrinks under the
  // user's size.
  if (wxSizer* sizer = GetSizer()) {
    const wxSize needed = sizer->GetMinSize();
    SetMinClientSize(needed);
    wxSize client = GetClientSize();
    // Grows each dimension separately: a client area of 400 by 300 that needs 350 by 320 becomes
    // 400 by 320.
    client.IncTo(needed);
    SetClientSize(client);
    Layout();
  }
}

wxString SendFeedbackDlg::comments() const { return commentsField->GetValue(); }

wxString SendFeedbackDlg::email() const { return emailField->GetValue(); }

bool SendFeedbackDlg::includeLogs() const { return logsBox->GetValue(); }

bool SendFeedbackDlg::includeProjects() const { return projectsBox->GetValue(); }

FeedbackContents SendFeedbackDlg::contents() const {
  // Starting from a copy keeps whatever else was offered; the four entries tied to controls are
  // overwritten. A comment of spaces alone counts as present.
  FeedbackContents shown = offered_;
  shown.comments = !commentsField->GetValue().empty();
  shown.email = !emailField->GetValue().empty();
  shown.logs = includeLogs();
  shown.projects = includeProjects();
  return shown;
}

} // namespace tvx::ui::wx
