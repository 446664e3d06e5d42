/*
 * Builds a dialog that asks how pasted activities get their IDs and what is copied along with
 * them. Create makes the window, fills it through createControls and then sets which inputs are
 * enabled. The radio button handlers pass their own control ID to enableModeControls, and getMode
 * reports the same IDs. The getters read straight from the controls, so they need a successful
 * Create first and the dialog still alive.
 */
#include "tvx/ui/wx/dialogs/paste_dialog.hpp"

#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {

// Adds run-time class information without creation by class name.
wxIMPLEMENT_CLASS(PasteDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(PasteDialog, wxDialog)
  EVT_RADIOBUTTON(PasteDialog::autoNumberId, PasteDialog::onAutoNumberSelected)
  EVT_RADIOBUTTON(PasteDialog::prefixSuffixId, PasteDialog::onPrefixSuffixSelected)
  EVT_RADIOBUTTON(PasteDialog::autoIncrementId, PasteDialog::onAutoIncrementSelected)
  EVT_RADIOBUTTON(PasteDialog::addToIdId, PasteDialog::onAddToIdSelected)
  EVT_RADIOBUTTON(PasteDialog::mergeActivitiesId, PasteDialog::onMergeActivitiesSelected)
  EVT_CHECKBOX(PasteDialog::copyCalendarsId, PasteDialog::onCopyCalendarsClick)
  EVT_CHECKBOX(PasteDialog::copyAssignmentsId, PasteDialog::onCopyResourceAssignmentsClick)
wxEND_EVENT_TABLE()
// clang-format on

PasteDialog::PasteDialog() = default;

// The result of Create is dropped here. Code that has to know whether the window was made uses the
// default constructor and calls Create itself.
PasteDialog::PasteDialog(wxWindow* parent, const wxString& caption) { Create(parent, caption); }

bool PasteDialog::Create(wxWindow* parent, const wxString& caption) {
  // Command events of the controls stop at this dialog instead of travelling on to the parent
  // window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, wxDefaultSize,
                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog")) {
    return false;
  }
  // The steps below depend on this one: the size hints need the sizer, the focus needs the OK
  // button, and enableModeControls uses the control pointers.
  createControls();
  // Fits the dialog to its contents and makes that the minimum size. Centring comes afterwards
  // because it needs the final size.
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  FindWindow(wxID_OK)->SetFocus();
  // Setting a radio button from code sends no event, so the inputs are put in their first state by
  // hand. Mode 0 matches none of the compared IDs and disables them all, which suits Auto Number,
  // as it has no inputs.
  enableModeControls(0);
  return true;
}

void PasteDialog::createControls() {
  // Dialog units follow the font, so the margins grow with the text. Horizontal units are used for
  // vertical gaps too, which keeps the spacing even on all sides.
  const auto units = [this](int dialogUnits) { return ConvertDialogToPixels(wxSize(dialogUnits, 0)).x; };
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* behavior = new wxStaticBoxSizer(wxVERTICAL, this, "Behavior");
  // The mode controls are children of the box, not of the dialog. Their command events climb
  // through the box to the dialog, where the event table picks them up.
  wxStaticBox* box = behavior->GetStaticBox();
  top->Add(behavior, 0, wxEXPAND | wxALL, units(3));
  const auto addRow = [&](wxWindow* window) { behavior->Add(window, 0, wxALL, units(1)); };
  const auto addIndented = [&](wxSizer* sizer) { behavior->Add(sizer, 0, wxEXPAND | wxLEFT, units(13)); };

  // One real group: a lone radio button of GTK cannot be cleared, so the
  // five modes exclude each other through the toolkit. GTK joins every later
  // radio button of the box into the group the first one starts.
  autoNumberRadio = new wxRadioButton(box, autoNumberId, "Auto Number", wxDefaultPosition, wxDefaultSize,
                                      wxRB_GROUP);
  autoNumberRadio->SetToolTip("Copies all activities with a new ID based on the current ID.");
  autoNumberRadio->SetValue(true);
  addRow(autoNumberRadio);
  prefixSuffixRadio = new wxRadioButton(box, prefixSuffixId, "Prefix/Suffix");
  addRow(prefixSuffixRadio);
  auto* prefixRow = new wxBoxSizer(wxHORIZONTAL);
  prefixChoice = new wxChoice(box, prefixChoiceId);
  // The order matters: isPrefix takes selection 0 to mean the prefix.
  prefixChoice->Append("Prefix:");
  prefixChoice->Append("Suffix:");
  prefixChoice->SetSelection(0);
  prefixRow->Add(prefixChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, units(1));
  prefixText = new wxTextCtrl(box, prefixTextId, wxEmptyString);
  prefixRow->Add(prefixText, 1, wxALIGN_CENTER_VERTICAL | wxALL, units(1));
  addIndented(prefixRow);

  autoIncrementRadio = new wxRadioButton(box, autoIncrementId, "Auto-increment");
  autoIncrementRadio->SetToolTip("Renames all activities with ID, and incremented by the value.");
  addRow(autoIncrementRadio);
  auto* incrementRow = new wxBoxSizer(wxHORIZONTAL);
  startingIdLabel = new wxStaticText(box, wxID_STATIC, "ID:");
  incrementRow->Add(startingIdLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, units(1));
  startingIdText = new wxTextCtrl(box, startingIdId, wxEmptyString);
  incrementRow->Add(startingIdText, 1, wxALIGN_CENTER_VERTICAL | wxALL, units(1));
  incrementLabel = new wxStaticText(box, wxID_STATIC, "Increment:");
  incrementRow->Add(incrementLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, units(1));
  // The range is 1 to 10000 and starts at 10, so an increment of zero or less cannot be chosen.
  incrementSpin = new wxSpinCtrl(box, incrementId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, 1, 10000, 10);
  // A GTK spin control needs room for its two buttons beside the number.
  incrementSpin->SetMinSize(wxSize(std::max(units(40), incrementSpin->GetBestSize().x), -1));
  incrementRow->Add(incrementSpin, 0, wxALIGN_CENTER_VERTICAL | wxALL, units(1));
  addIndented(incrementRow);

  addToIdRadio = new wxRadioButton(box, addToIdId, "Add To ID");
  addToIdRadio->SetToolTip("Adds value to all activity IDs.");
  addRow(addToIdRadio);
  auto* addToRow = new wxBoxSizer(wxHORIZONTAL);
  // The lowest value is 1, so this mode can raise IDs but not leave them unchanged or lower them.
  addToValueSpin = new wxSpinCtrl(box, addToValueId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxSP_ARROW_KEYS, 1, 10000, 10);
  addToRow->Add(addToValueSpin, 0, wxALL, units(1));
  addIndented(addToRow);

  mergeActivitiesRadio = new wxRadioButton(box, mergeActivitiesId, "Merge Activities");
  mergeActivitiesRadio->SetToolTip("Overwrites any activities with the same activity ID.");
  addRow(mergeActivitiesRadio);

  auto* checks = new wxBoxSizer(wxVERTICAL);
  top->Add(checks, 0, wxLEFT | wxTOP | wxBOTTOM, units(3));
  // Every option starts ticked. The indent shows that a box refines the one above it.
  const auto addCheck = [&](int id, const char* label, bool indented) {
    auto* check = new wxCheckBox(this, id, label);
    check->SetValue(true);
    checks->Add(check, 0, wxLEFT, indented ? units(13) : 0);
    return check;
  };
  applyCodesCheck = addCheck(applyCodesId, "Apply Activity Codes", false);
  copyRelationshipsCheck = addCheck(copyRelationshipsId, "Copy Relationships", false);
  copyCalendarsCheck = addCheck(copyCalendarsId, "Copy Calendars", false);
  mergeCalendarsCheck = addCheck(mergeCalendarsId, "Merge pasted Calendars if identical Calendar exists", true);
  copyAssignmentsCheck = addCheck(copyAssignmentsId, "Copy Resource Assignments", false);
  mergeResourcesCheck = addCheck(mergeResourcesId, "Merge pasted Resources if identical Resource exists", true);

  // The row has to contain a button with wxID_OK, because Create looks it up to give it the focus.
  top->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, units(3));
  // The dialog owns the sizer from here on, along with the nested sizers.
  SetSizer(top);
}

// The result is the control ID of the chosen radio button, not its position, so callers compare it
// with constants such as autoIncrementId. The order of the list does not matter, as the group
// allows one choice at a time. 0 means that no button is set.
std::int32_t PasteDialog::getMode() const {
  for (const wxRadioButton* radio :
       {addToIdRadio, autoNumberRadio, autoIncrementRadio, mergeActivitiesRadio, prefixSuffixRadio}) {
    if (radio->GetValue()) {
      return radio->GetId();
    }
  }
  return 0;
}

// Takes a radio button's ID and enables the inputs of that mode alone. With autoIncrementId the
// starting ID and increment can be edited, while the prefix and add-to inputs are greyed. Disabled
// inputs keep their values, so switching back brings the earlier entries up again.
void PasteDialog::enableModeControls(int mode) {
  prefixChoice->Enable(mode == prefixSuffixId);
  prefixText->Enable(mode == prefixSuffixId);
  startingIdLabel->Enable(mode == autoIncrementId);
  startingIdText->Enable(mode == autoIncrementId);
  incrementLabel->Enable(mode == autoIncrementId);
  incrementSpin->Enable(mode == autoIncrementId);
  addToValueSpin->Enable(mode == addToIdId);
}

void PasteDialog::onAutoNumberSelected(wxCommandEvent&) { enableModeControls(autoNumberId); }
void PasteDialog::onPrefixSuffixSelected(wxCommandEvent&) { enableModeControls(prefixSuffixId); }
void PasteDialog::onAutoIncrementSelected(wxCommandEvent&) { enableModeControls(autoIncrementId); }
void PasteDialog::onAddToIdSelected(wxCommandEvent&) { enableModeControls(addToIdId); }
void PasteDialog::onMergeActivitiesSelected(wxCommandEvent&) { enableModeControls(mergeActivitiesId); }

void PasteDialog::onCopyCalendarsClick(wxCommandEvent& event) { event.Skip(); }

void PasteDialog::onCopyResourceAssignmentsClick(wxCommandEvent&) {
  // Merging resources has a meaning only when assignments are copied. The box is greyed but keeps
  // its tick, so it comes back as the user left it.
  mergeResourcesCheck->Enable(copyAssignmentsCheck->GetValue());
}

// The text is returned as typed, in UTF-8, without trimming or checks, and may be empty. It is
// also readable in other modes, so getMode decides whether it applies.
std::string PasteDialog::getPrefixSuffixText() const { return prefixText->GetValue().utf8_string(); }
bool PasteDialog::isPrefix() const { return prefixChoice->GetSelection() == 0; }
std::string PasteDialog::getStartingId() const { return startingIdText->GetValue().utf8_string(); }
std::int32_t PasteDialog::getIncrement() const { return incrementSpin->GetValue(); }
std::int32_t PasteDialog::getAddToValue() const { return addToValueSpin->GetValue(); }
bool PasteDialog::applyActivityCodes() const { return applyCodesCheck->GetValue(); }
bool PasteDialog::copyRelationships() const { return copyRelationshipsCheck->GetValue(); }
bool PasteDialog::copyCalendars() const { return copyCalendarsCheck->GetValue(); }
bool PasteDialog::mergeCalendars() const { return mergeCalendarsCheck->GetValue(); }
bool PasteDialog::copyResourceAssignments() const { return copyAssignmentsCheck->GetValue(); }
// Reports the tick even while the box is greyed, so it has to be read together with
// copyResourceAssignments.
bool PasteDialog::mergeResources() const { return mergeResourcesCheck->GetValue(); }

} // namespace tvx::ui::wx
