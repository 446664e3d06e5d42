#include "tvx/ui/wx/dialogs/send_feedback_dlg.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {

SendFeedbackDlg::SendFeedbackDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxSize& size)
    : wxDialog(parent, id, caption, wxDefaultPosition, size,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  const int gap = FromDIP(6);
  top->Add(new wxStaticText(this, wxID_STATIC, "Comments:"), 0, wxLEFT | wxRIGHT | wxTOP, gap);
  commentsField = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(360, 120)),
                                 wxTE_MULTILINE);
  top->Add(commentsField, 1, wxEXPAND | wxALL, gap);
  top->Add(new wxStaticText(this, wxID_STATIC, "Email (optional):"), 0, wxLEFT | wxRIGHT, gap);
  emailField = new wxTextCtrl(this, wxID_ANY);
  top->Add(emailField, 0, wxEXPAND | wxALL, gap);
  logsBox = new wxCheckBox(this, wxID_ANY, "Include application logs");
  projectsBox = new wxCheckBox(this, wxID_ANY, "Include currently open projects");
  top->Add(logsBox, 0, wxLEFT | wxRIGHT | wxTOP, gap);
  top->Add(projectsBox, 0, wxLEFT | wxRIGHT | wxTOP, gap);
  contentsLabel = new wxStaticText(this, wxID_ANY, wxEmptyString);
  showContents();
  top->Add(contentsLabel, 0, wxEXPAND | wxALL, gap);
  auto* buttons = new wxStdDialogButtonSizer;
  auto* send = new wxButton(this, wxID_OK, "&Send");
  send->SetDefault();
  buttons->AddButton(send);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, gap);
  SetSizer(top);
  // Never smaller than the contents.
  SetMinClientSize(top->GetMinSize());
  wxSize client = top->GetMinSize();
  client.IncTo(GetClientSize());
  SetClientSize(client);
  Centre();
  logsBox->Bind(wxEVT_CHECKBOX, &SendFeedbackDlg::onIncludeChanged, this);
  projectsBox->Bind(wxEVT_CHECKBOX, &SendFeedbackDlg::onIncludeChanged, this);
}

void SendFeedbackDlg::showContents() {
  contentsLabel->SetLabelText(contentsText());
  contentsLabel->Wrap(FromDIP(350));
}

wxString SendFeedbackDlg::comments() const { return commentsField->GetValue(); }

wxString SendFeedbackDlg::email() const { return emailField->GetValue(); }

bool SendFeedbackDlg::includeLogs() const { return logsBox->GetValue(); }

bool SendFeedbackDlg::includeProjects() const { return projectsBox->GetValue(); }

wxString SendFeedbackDlg::contentsText() const {
  wxString text = "The report holds: your comments and address, the program version";
  if (includeLogs()) {
    text += ", the newest application logs";
  }
  if (includeProjects()) {
    text += ", copies of the open projects";
  }
  return text + ".";
}

void SendFeedbackDlg::onIncludeChanged(wxCommandEvent&) {
  showContents();
  SetMinClientSize(GetSizer()->GetMinSize());
  wxSize client = GetSizer()->GetMinSize();
  client.IncTo(GetClientSize());
  SetClientSize(client);
  Layout();
}

} // namespace tvx::ui::wx
