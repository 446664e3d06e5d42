#include "tvx/ui/wx/dialogs/file_locked_dialog.hpp"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

namespace tvx::ui::wx {

FileLockedDialog::FileLockedDialog(wxWindow* parent, wxWindowID id, const wxString& caption)
    : wxDialog(parent, id, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_STATIC, "The file you are opening is currently open somewhere else."), 0,
           wxALL, FromDIP(8));
  auto* grid = new wxFlexGridSizer(2, FromDIP(4), FromDIP(8));
  grid->Add(new wxStaticText(this, wxID_STATIC, "Opened by:"));
  ownerText = new wxStaticText(this, wxID_ANY, wxEmptyString);
  grid->Add(ownerText);
  grid->Add(new wxStaticText(this, wxID_STATIC, "Opened on:"));
  dateText = new wxStaticText(this, wxID_ANY, wxEmptyString);
  grid->Add(dateText);
  top->Add(grid, 0, wxLEFT | wxRIGHT, FromDIP(16));
  auto* note = new wxStaticText(this, wxID_STATIC,
                                "The file can still be opened Read-Only and any changes made can be saved to a "
                                "different file using Save As.");
  note->Wrap(FromDIP(380));
  top->Add(note, 0, wxALL, FromDIP(8));

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  otherOptions = new wxToggleButton(this, otherOptionsId, "Other Options");
  buttons->Add(otherOptions, 0, wxRIGHT, FromDIP(16));
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, FromDIP(4));
  auto* read_only = new wxButton(this, wxID_OK, "Open Read-Only");
  read_only->SetDefault();
  buttons->Add(read_only, 0, wxLEFT, FromDIP(4));
  top->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(8));

  auto* others = new wxBoxSizer(wxHORIZONTAL);
  others->AddStretchSpacer();
  removeLock = new wxButton(this, removeLockId, "Remove Lock");
  openAnyway = new wxButton(this, openAnywayId, "Open Anyway");
  others->Add(removeLock, 0, wxLEFT, FromDIP(4));
  others->Add(openAnyway, 0, wxLEFT, FromDIP(4));
  top->Add(others, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(8));
  removeLock->Hide();
  openAnyway->Hide();

  SetSizerAndFit(top);
  Centre();
  for (const int button : {static_cast<int>(wxID_CANCEL), static_cast<int>(wxID_OK), removeLockId, openAnywayId}) {
    Bind(wxEVT_BUTTON, &FileLockedDialog::onButton, this, button);
  }
  Bind(wxEVT_TOGGLEBUTTON, &FileLockedDialog::onOtherOptions, this, otherOptionsId);
}

void FileLockedDialog::setOwnerText(const wxString& owner) { ownerText->SetLabelText(owner); }

void FileLockedDialog::setDateText(const wxString& date) { dateText->SetLabelText(date); }

void FileLockedDialog::onButton(wxCommandEvent& event) {
  if (IsModal()) {
    EndModal(event.GetId());
  } else {
    SetReturnCode(event.GetId());
    Hide();
  }
}

void FileLockedDialog::onOtherOptions(wxCommandEvent&) {
  const bool show = otherOptions->GetValue();
  removeLock->Show(show);
  openAnyway->Show(show);
  GetSizer()->Fit(this);
  Layout();
}

} // namespace tvx::ui::wx
