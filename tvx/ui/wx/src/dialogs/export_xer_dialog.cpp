/*
 * Collects the settings for an XER export and returns them as XerExportOptions. Construction
 * builds the window and fills in the names; after that the event handlers keep fields and radio
 * buttons consistent until OK is accepted. The short name follows the project name until the user
 * edits it, which the text control's own modified flag records. getOptions reads the controls
 * directly, so it can be called once Create has run and while the dialog still exists.
 */
#include "tvx/ui/wx/dialogs/export_xer_dialog.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"
#include "tvx/ui/wx/help_topics.hpp"
#include "tvx/ui/wx/dialogs/project_short_name.hpp"
#include "tvx/ui/wx/dialogs/xer_export_rules.hpp"

#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace tvx::ui::wx {

wxIMPLEMENT_DYNAMIC_CLASS(ExportXerDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ExportXerDialog, wxDialog)
  EVT_TEXT(ExportXerDialog::projectNameId, ExportXerDialog::OnProjectNameUpdated)
  EVT_TEXT(ExportXerDialog::shortNameId, ExportXerDialog::OnShortNameUpdated)
  EVT_RADIOBUTTON(ExportXerDialog::wbsLevelCodesId, ExportXerDialog::OnWbsLevelCodesSelected)
  EVT_RADIOBUTTON(ExportXerDialog::displayedCodesId, ExportXerDialog::OnDisplayedCodesSelected)
  EVT_RADIOBUTTON(ExportXerDialog::noWbsId, ExportXerDialog::OnNoWbsSelected)
  EVT_RADIOBUTTON(ExportXerDialog::durationId, ExportXerDialog::OnDurationSelected)
  EVT_RADIOBUTTON(ExportXerDialog::physicalId, ExportXerDialog::OnPhysicalSelected)
  EVT_BUTTON(wxID_OK, ExportXerDialog::OnOkClick)
wxEND_EVENT_TABLE()
// clang-format on

ExportXerDialog::ExportXerDialog() { Init(); }

// Both pointers are stored before Create runs, because Create reads the project's title and
// CreateControls asks the storepoint for a preset. Either may be null: the name then starts empty,
// or the durations box starts checked.
ExportXerDialog::ExportXerDialog(const Project* project, const Storepoint* storepoint, wxWindow* parent, wxWindowID id,
                                 const wxString& caption, const wxPoint& pos, const wxSize& size)
    : project_(project), storepoint_(storepoint) {
  Init();
  Create(parent, id, caption, pos, size);
}

// These pointers own nothing. The controls are children of the dialog or of its static box, and
// wxWidgets destroys children with their parent.
void ExportXerDialog::Init() {
  projectNameText = nullptr;
  shortNameText = nullptr;
  wbsLevelCodesRadio = nullptr;
  displayedCodesRadio = nullptr;
  noWbsRadio = nullptr;
  lumpSumCostAccountsCheck = nullptr;
  durationRadio = nullptr;
  physicalRadio = nullptr;
  linkDurationsCheck = nullptr;
}

// The id and position arguments are ignored: the window takes dialogId and is centred.
// CreateControls has to come before SetSizeHints, which measures the sizer, and before the names
// are set, which needs the text fields.
bool ExportXerDialog::Create(wxWindow* parent, wxWindowID, const wxString& caption, const wxPoint&, const wxSize& size) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  bind_help_topic(*this, HelpTopic::PrintingAndExports);
  // SetValue sends a text event, so OnProjectNameUpdated may already have proposed a short name;
  // the explicit call below makes sure of it without relying on that event.
  projectNameText->SetValue(project_ != nullptr ? wxString::FromUTF8(project_->title()) : wxString());
  updateShortName();
  return true;
}

void ExportXerDialog::CreateControls() {
  const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
  const int border3 = du(3, 3).x;
  const int border5 = du(5, 5).x;

  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* names = new wxGridBagSizer(0, 0);
  names->SetEmptyCellSize(du(7, 12));
  top->Add(names, 0, wxEXPAND | wxALL, 0);
  names->Add(new wxStaticText(this, wxID_STATIC, "Project name"), wxGBPosition(0, 0), wxGBSpan(1, 1),
             wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border3);
  projectNameText = new wxTextCtrl(this, projectNameId, wxEmptyString, wxDefaultPosition, wxSize(du(167, 0).x, -1));
  names->Add(projectNameText, wxGBPosition(0, 1), wxGBSpan(1, 1), wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, border3);
  names->Add(new wxStaticText(this, wxID_STATIC, "Short name"), wxGBPosition(1, 0), wxGBSpan(1, 1),
             wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border3);
  shortNameText = new wxTextCtrl(this, shortNameId, wxEmptyString, wxDefaultPosition, wxSize(du(75, 0).x, -1));
  names->Add(shortNameText, wxGBPosition(1, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, border3);
  names->AddGrowableCol(1);

  auto* wbs = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "WBS generation"), wxVERTICAL);
  top->Add(wbs, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border5);
  // The radio buttons are children of the static box, not of the dialog. Their command events
  // still reach the event table because they propagate up through the parents.
  wxWindow* box = wbs->GetStaticBox();
  auto* explanation = new wxStaticText(
      box, wxID_STATIC, "A work breakdown structure can be created from the Activity Codes already in this project.");
  explanation->Wrap(du(250, 0).x);
  wbs->Add(explanation, 0, wxEXPAND | wxALL, border5);
  // wxRB_GROUP starts a group, and the next two buttons join it by being created afterwards
  // without the flag. The flag on durationRadio starts the second group, so creation order matters
  // here.
  wbsLevelCodesRadio = new wxRadioButton(box, wbsLevelCodesId,
                                         "Create WBS by converting Activity Codes with \"WBS Level\" names",
                                         wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  wbsLevelCodesRadio->SetValue(true);
  wbsLevelCodesRadio->SetToolTip("Use any activity codes with the name \"WBS Level #\" to create the Work Breakdown "
                                 "Structure.  Unused code values are not included.");
  wbs->Add(wbsLevelCodesRadio, 0, wxALL, border3);
  displayedCodesRadio = new wxRadioButton(box, displayedCodesId, "Create WBS by converting displayed Activity Codes");
  displayedCodesRadio->SetValue(false);
  displayedCodesRadio->SetToolTip("Use the current activity code assignments and ordering to generate a Work Breakdown "
                                  "Structure.  Unused code values are not included.");
  wbs->Add(displayedCodesRadio, 0, wxALL, border3);
  noWbsRadio = new wxRadioButton(box, noWbsId, "Export no WBS");
  noWbsRadio->SetValue(false);
  wbs->Add(noWbsRadio, 0, wxALL, border3);

  // wxGTK 3.2 cannot clear a wxRB_SINGLE button from the program, so the two
  // groups are the toolkit's own; the handlers still set the chosen button.
  linkDurationsCheck =
      new wxCheckBox(this, linkDurationsId, "Link Remaining and Original durations for unstarted activities");
  top->Add(linkDurationsCheck, 0, wxLEFT | wxRIGHT | wxTOP, border5);

  top->Add(new wxStaticText(this, wxID_STATIC, "Percent complete type:"), 0, wxLEFT | wxRIGHT | wxTOP, border5);
  auto* percent_row = new wxBoxSizer(wxHORIZONTAL);
  top->Add(percent_row, 0, 0, 0);
  percent_row->Add(du(5, 5).x, du(5, 5).y, 0, wxALIGN_CENTER_VERTICAL, border5);
  auto* percent_column = new wxBoxSizer(wxVERTICAL);
  percent_row->Add(percent_column, 0, wxALIGN_CENTER_VERTICAL, border5);
  durationRadio = new wxRadioButton(this, durationId, "Duration", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  durationRadio->SetValue(true);
  percent_column->Add(durationRadio, 0, wxALL, border5);
  physicalRadio = new wxRadioButton(this, physicalId, "Physical");
  physicalRadio->SetValue(false);
  percent_column->Add(physicalRadio, 0, wxLEFT | wxRIGHT, border5);

  lumpSumCostAccountsCheck =
      new wxCheckBox(this, lumpSumCostAccountsId, "Export Cost Accounts as Lump Sum Resource");
  lumpSumCostAccountsCheck->SetValue(false);
  top->Add(lumpSumCostAccountsCheck, 0, wxLEFT | wxRIGHT | wxTOP, border5);

  // With proportion 1 this spacer takes up the extra height when the dialog is enlarged, which
  // keeps the buttons at the bottom.
  top->Add(du(3, 3).x, du(3, 3).y, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 0);

  top->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, border5);

  linkDurationsCheck->SetValue(storepoint_ == nullptr || xer_link_durations_preset(*storepoint_));
}

XerExportOptions ExportXerDialog::getOptions() const {
  XerExportChoices choices;
  choices.projectName = projectNameText->GetValue().utf8_string();
  choices.shortName = shortNameText->GetValue().utf8_string();
  // Three buttons become one number: 0 for the WBS Level codes, 1 for the displayed codes, and 2
  // when neither is set, so noWbsRadio itself is not read.
  choices.wbsChoice = wbsLevelCodesRadio->GetValue() ? 0 : displayedCodesRadio->GetValue() ? 1 : 2;
  choices.lumpSumCostAccounts = lumpSumCostAccountsCheck->GetValue();
  choices.physicalPercentComplete = physicalRadio->GetValue();
  choices.linkDurations = linkDurationsCheck->GetValue();
  return xer_export_options(choices);
}

void ExportXerDialog::updateShortName() {
  // An edited short name wins over the proposal, even one the user has emptied.
  if (shortNameText->IsModified()) {
    return;
  }
  // SetValue resets the modified flag, so the next change of the project name replaces this
  // proposal as well.
  shortNameText->SetValue(
      wxString::FromUTF8(make_project_short_name(projectNameText->GetValue().utf8_string())));
}

void ExportXerDialog::OnProjectNameUpdated(wxCommandEvent&) { updateShortName(); }

// The 20-character limit holds for typing and pasting only: a longer proposal
// stays whole, which the toolkit's own limit would cut on GTK. An edit that
// makes a text over the limit longer is undone.
void ExportXerDialog::OnShortNameUpdated(wxCommandEvent&) {
  // With 20 characters accepted, a 21st exceeds both the limit and the accepted length and is
  // undone. With a proposal of 25, deleting one character leaves 24, which is over the limit but
  // shorter than before, so it is accepted; typing the character back is then refused.
  const wxString value = shortNameText->GetValue();
  if (shortNameText->IsModified() && value.length() > shortNameLimit && value.length() > acceptedShortName_.length()) {
    // Read before the text is replaced, and capped so that the caret stays within the restored
    // text.
    const long caret = std::min<long>(shortNameText->GetInsertionPoint(), static_cast<long>(acceptedShortName_.length()));
    // ChangeValue sends no text event, so this handler is not entered again. It also clears the
    // modified flag, which MarkDirty sets back; otherwise the next project name change would
    // overwrite the user's short name.
    shortNameText->ChangeValue(acceptedShortName_);
    shortNameText->MarkDirty();
    shortNameText->SetInsertionPoint(caret);
    return;
  }
  acceptedShortName_ = value;
}

// SetValue on a radio button sends no event, so the selection handlers can call this without
// triggering each other.
void ExportXerDialog::selectWbs(wxRadioButton* chosen) {
  for (wxRadioButton* radio : {wbsLevelCodesRadio, displayedCodesRadio, noWbsRadio}) {
    radio->SetValue(radio == chosen);
  }
}

void ExportXerDialog::OnWbsLevelCodesSelected(wxCommandEvent& event) {
  selectWbs(wbsLevelCodesRadio);
  event.Skip();
}

void ExportXerDialog::OnDisplayedCodesSelected(wxCommandEvent& event) {
  selectWbs(displayedCodesRadio);
  event.Skip();
}

void ExportXerDialog::OnNoWbsSelected(wxCommandEvent& event) {
  selectWbs(noWbsRadio);
  event.Skip();
}

void ExportXerDialog::OnDurationSelected(wxCommandEvent&) {
  durationRadio->SetValue(true);
  physicalRadio->SetValue(false);
}

void ExportXerDialog::OnPhysicalSelected(wxCommandEvent&) {
  physicalRadio->SetValue(true);
  durationRadio->SetValue(false);
}

void ExportXerDialog::OnOkClick(wxCommandEvent& event) {
  // The project name is tested first, so with both fields empty just that message appears. A name
  // made of spaces counts as filled in.
  const char* missing = projectNameText->IsEmpty() ? "Project Name is required."
                        : shortNameText->IsEmpty() ? "Short Name is required."
                                                   : nullptr;
  if (missing != nullptr) {
    wxMessageBox(missing, "Missing field", wxOK | wxICON_EXCLAMATION, nullptr);
    return;
  }
  // Skipping hands the click on to wxDialog's own OK handling, which closes the dialog. The early
  // return above withholds it, so the dialog stays open for a correction.
  event.Skip();
}

} // namespace tvx::ui::wx
