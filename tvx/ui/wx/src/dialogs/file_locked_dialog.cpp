/*
 * Asks what to do about a file that is locked by someone else, and reports the answer as the id of
 * the button pressed. The constructor builds everything, including a warning and two riskier
 * buttons that start hidden. The Other Options toggle shows or hides those three together and
 * resizes the window around them. The caller fills in owner and date through the setters,
 * replacing the placeholder labels.
 */
#include "tvx/ui/wx/dialogs/file_locked_dialog.hpp"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

namespace tvx::ui::wx {

namespace {

const wxColour file_locked_red(213, 0, 5);

} // namespace

FileLockedDialog::FileLockedDialog(wxWindow* parent, wxWindowID id, const wxString& caption) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, caption, wxDefaultPosition, wxDefaultSize,
                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
  const int border = FromDIP(3);
  const int wrap = FromDIP(300);
  topSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(topSizer);
  auto* heading = new wxStaticText(this, wxID_STATIC, "The file you are opening is currently open somewhere else.");
  heading->Wrap(wrap);
  topSizer->Add(heading, 0, wxALL, border);
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_STATIC, "Opened by:"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM,
            border);
  ownerText = new wxStaticText(this, wxID_STATIC, "<owner>");
  grid->Add(ownerText, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  grid->Add(new wxStaticText(this, wxID_STATIC, "Opened on:"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxBOTTOM, border);
  dateText = new wxStaticText(this, wxID_STATIC, "<date>");
  grid->Add(dateText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, border);
  topSizer->Add(grid, 0, wxEXPAND);
  auto* note = new wxStaticText(this, wxID_STATIC,
                                "The file can still be opened Read-Only and any changes made can be saved to a "
                                "different file using Save As.");
  note->Wrap(wrap);
  topSizer->Add(note, 0, wxALL, border);
  warningText = new wxStaticText(
      this, wxID_STATIC,
      "Simultaneously opening a file for editing from multiple locations is dangerous because data saved by one "
      "person can easily be overwritten by another user.\n\nIf you know the file isn't actually open elsewhere it "
      "is safe to use Remove Lock to free this file for editing. If the file is actually open elsewhere, operating "
      "system mechanisms may still prevent you from saving the file even after you've used Remove Lock.");
  warningText->SetForegroundColour(file_locked_red);
  warningText->Wrap(wrap);
  topSizer->Add(warningText, 0, wxALL, border);
  // Hidden before the dialog is fitted below, so the starting size leaves no room for the warning.
  // The same goes for the two buttons hidden further down.
  warningText->Hide();
  // Extra height goes between the texts and the buttons.
  topSizer->Add(0, 0, 1);

  buttonRow = new wxBoxSizer(wxHORIZONTAL);
  otherOptions = new wxToggleButton(this, otherOptionsId, "Other Options");
  buttonRow->Add(otherOptions, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // The stretching spacer keeps the toggle at the left edge and pushes the other buttons to the
  // right.
  buttonRow->Add(FromDIP(3), FromDIP(3), 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  const int edge = wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM;
  buttonRow->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, edge, border);
  auto* read_only = new wxButton(this, wxID_OK, "Open Read-Only");
  // Enter therefore picks the read-only choice, which leaves the lock alone.
  read_only->SetDefault();
  buttonRow->Add(read_only, 0, edge, border);
  removeLock = new wxButton(this, removeLockId, "Remove Lock");
  removeLock->SetForegroundColour(file_locked_red);
  buttonRow->Add(removeLock, 0, edge, border);
  openAnyway = new wxButton(this, openAnywayId, "Open Anyway");
  openAnyway->SetForegroundColour(file_locked_red);
  buttonRow->Add(openAnyway, 0, edge, border);
  removeLock->Hide();
  openAnyway->Hide();
  topSizer->Add(buttonRow, 0, wxEXPAND);

  // Bold text is wider, so the fonts are set before the layout is computed and the dialog is
  // fitted.
  const wxFont bold = ownerText->GetFont().Bold();
  ownerText->SetFont(bold);
  dateText->SetFont(bold);
  Layout();
  topSizer->Fit(this);
  topSizer->SetSizeHints(this);
  Centre(wxBOTH);
  // The casts give the list a single element type, since the wxID values belong to an enumeration
  // of their own.
  for (const int button : {static_cast<int>(wxID_CANCEL), static_cast<int>(wxID_OK), removeLockId, openAnywayId}) {
    Bind(wxEVT_BUTTON, &FileLockedDialog::onButton, this, button);
  }
  Bind(wxEVT_TOGGLEBUTTON, &FileLockedDialog::onOtherOptions, this, otherOptionsId);
}

// SetLabelText shows an ampersand literally, so an owner such as "R&D" does not lose it to a
// keyboard mnemonic.
void FileLockedDialog::setOwnerText(const wxString& owner) { ownerText->SetLabelText(owner); }

void FileLockedDialog::setDateText(const wxString& date) { dateText->SetLabelText(date); }

// The id itself becomes the result: wxID_OK means open read-only, and removeLockId and
// openAnywayId stand for the two extra choices. EndModal is valid for a modal dialog only, so a
// modeless one stores the code and hides.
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
  topSizer->Show(warningText, show);
  buttonRow->Show(removeLock, show);
  buttonRow->Show(openAnyway, show);
  Layout();
  // Fit grows the window for the extra controls and shrinks it again when they go, replacing any
  // size the user had dragged it to.
  topSizer->Fit(this);
  // The minimum stays the compact size the constructor fixed.
  SetSizeHints(GetEffectiveMinSize(), wxDefaultSize);
}

} // namespace tvx::ui::wx
