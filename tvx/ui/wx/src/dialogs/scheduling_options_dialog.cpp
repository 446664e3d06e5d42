/*
 * Shows scheduling options in a modal dialog and returns the edited set when the user confirms.
 * Options are turned into a SchedulingOptionsForm to fill the controls, and the controls are read
 * back into such a form and converted again on OK. The controls hold the state in between, so they
 * must be built before they are filled or read. The chosen status method decides which of the
 * dependent controls are enabled, both at filling time and on later clicks.
 */
#include "tvx/ui/wx/dialogs/scheduling_options_dialog.hpp"

#include "tvx/ui/wx/help_topics.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {

// The order matters: buildControls creates the controls and installs the sizer that SetSizeHints
// measures, and setControls writes to those controls. The position argument is ignored because the
// dialog is centred.
SchedulingOptionsDialog::SchedulingOptionsDialog(const SchedulingOptions& options, wxWindow* parent,
                                                 const wxString& caption, const wxPoint&, const wxSize& size) {
  // Keeps command events from the controls from travelling on to the parent window's handlers.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE, "dialog");
  buildControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  bind_help_topic(*this, HelpTopic::Scheduling);
  setControls(options);
}

void SchedulingOptionsDialog::buildControls() {
  const int border = FromDIP(3);
  auto* top = new wxBoxSizer(wxVERTICAL);
  // The buttons and boxes below are children of the static box, not of the dialog, as wxWidgets
  // expects for controls laid out inside a wxStaticBoxSizer.
  auto* methodBox = new wxStaticBox(this, wxID_ANY, "Scheduling Method");
  auto* method = new wxStaticBoxSizer(methodBox, wxVERTICAL);
  // Two real groups: a lone radio button cannot be cleared on GTK. The
  // status pair is created together, then the out-of-sequence pair; the
  // tab order follows the layout.
  statusOnCurrent = new wxRadioButton(methodBox, wxID_ANY, "Status on Current", wxDefaultPosition, wxDefaultSize,
                                      wxRB_GROUP);
  statusOnMaster = new wxRadioButton(methodBox, wxID_ANY, "Status on Master");
  retainedLogic = new wxRadioButton(methodBox, retainedLogicId, "Retained Logic", wxDefaultPosition, wxDefaultSize,
                                    wxRB_GROUP);
  progressOverride = new wxRadioButton(methodBox, progressOverrideId, "Progress Override");
  ignoreDataDate = new wxCheckBox(methodBox, wxID_ANY, "Ignore Data Date");
  ignoreActuals = new wxCheckBox(methodBox, wxID_ANY, "Ignore Actuals");
  ignoreConstraints = new wxCheckBox(methodBox, wxID_ANY, "Ignore Constraints");
  // Creation order was Current, Master, Retained, Override. These three moves give Current,
  // Retained, Override, Master, with the ignore boxes still after them. Each move relies on the
  // one before it, so they cannot be reordered freely.
  retainedLogic->MoveAfterInTabOrder(statusOnCurrent);
  progressOverride->MoveAfterInTabOrder(retainedLogic);
  statusOnMaster->MoveAfterInTabOrder(progressOverride);

  statusOnCurrent->SetToolTip("Status on Current calculates all remaining work from the data date. This shows an "
                              "accurate reflection of how the current progress affects dates.");
  retainedLogic->SetToolTip("When work happens out of sequence Retained Logic maintains relationships of the out of "
                            "sequence activities by creating new relationships (Retained Logic Relationships) shown "
                            "in purple.");
  progressOverride->SetToolTip(
      "When work happens out of sequence Progress Override ignores relationships of the out of sequence activities.");
  statusOnMaster->SetToolTip("Status on Master allows the disabling of specific elements so they do not affect "
                             "scheduled dates. This can be used to quickly tell what is ahead and behind schedule.");

  method->Add(statusOnCurrent, 0, wxALL, border);
  auto* sequence = new wxBoxSizer(wxVERTICAL);
  sequence->Add(retainedLogic, 0, wxALL, border);
  sequence->Add(progressOverride, 0, wxALL, border);
  // The left indent shows that this pair belongs to Status on Current; the ignore boxes are
  // indented in the same way under Status on Master.
  method->Add(sequence, 0, wxLEFT, FromDIP(13));
  method->Add(FromDIP(3), FromDIP(3), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
  method->Add(statusOnMaster, 0, wxALL, border);
  auto* ignores = new wxBoxSizer(wxVERTICAL);
  ignores->Add(ignoreDataDate, 0, wxALL, border);
  ignores->Add(ignoreActuals, 0, wxALL, border);
  ignores->Add(ignoreConstraints, 0, wxALL, border);
  method->Add(ignores, 0, wxLEFT, FromDIP(13));
  top->Add(method, 0, wxEXPAND | wxALL, border);

  // The position is the stored value: the form code uses 0 for Contiguous and 1 for Interruptible,
  // so the two must not be swapped here alone.
  const wxString continuity[] = {"&Contiguous", "&Interruptible"};
  durations = new wxRadioBox(this, wxID_ANY, "Durations", wxDefaultPosition, wxDefaultSize, 2, continuity, 1,
                             wxRA_SPECIFY_ROWS);
  durations->SetToolTip("Contiguous Durations means that a relationship or constraint that drives an Early Finish "
                        "date out also pulls out the Early Start date to the same date less the Remaining "
                        "Duration.\n\nInterruptible Durations means that an Early Start date is not affected by "
                        "relationships or constraints that drives an Early Finish date out.");
  top->Add(durations, 0, wxEXPAND | wxALL, border);

  auto* lagRow = new wxBoxSizer(wxHORIZONTAL);
  lagRow->Add(new wxStaticText(this, wxID_STATIC, "Lag Calendar"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // The form code casts positions 0 to 3 directly to and from LagCalendar, so reordering or
  // inserting an entry here changes which calendar is saved. The count passed to wxChoice must
  // match the array.
  const wxString calendars[] = {"Successor", "Predecessor", "Default", "Calendar Days"};
  lagCalendar = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 4, calendars);
  lagRow->Add(lagCalendar, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  top->Add(lagRow, 0, wxEXPAND | wxALL, border);
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxBOTTOM, border);
  top->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, border);
  SetSizer(top);

  // Clears its partner explicitly, so the pair stays exclusive without relying on the platform's
  // grouping after the tab order moves. SetValue raises no wxEVT_RADIOBUTTON, so the two handlers
  // do not set each other off.
  statusOnCurrent->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
    if (event.IsChecked()) {
      statusOnMaster->SetValue(false);
      enableForMethod(true);
    }
  });
  statusOnMaster->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
    if (event.IsChecked()) {
      statusOnCurrent->SetValue(false);
      enableForMethod(false);
    }
  });
  retainedLogic->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { progressOverride->SetValue(false); });
  progressOverride->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { retainedLogic->SetValue(false); });
}

// Disabling leaves values untouched: a ticked ignore box keeps its tick under Status on Current,
// and form() still reads it. Switching back and forth therefore loses nothing.
void SchedulingOptionsDialog::enableForMethod(bool current) {
  retainedLogic->Enable(current);
  progressOverride->Enable(current);
  ignoreActuals->Enable(!current);
  ignoreDataDate->Enable(!current);
  ignoreConstraints->Enable(!current);
}

// Needs the controls from buildControls. Setting values from code does not run the radio handlers,
// so the enabled states have to be set here as well.
void SchedulingOptionsDialog::setControls(const SchedulingOptions& options) {
  const SchedulingOptionsForm shown = scheduling_options_form_of(options);
  if (shown.statusOnCurrent) {
    statusOnCurrent->SetValue(true);
    // Focus goes to the selected method, so keyboard use starts from the current choice.
    statusOnCurrent->SetFocus();
  }
  if (shown.statusOnMaster) {
    statusOnMaster->SetValue(true);
    statusOnMaster->SetFocus();
  }
  (shown.progressOverride ? progressOverride : retainedLogic)->SetValue(true);
  // Retained Logic is selected whenever the form does not ask for Progress Override, so the pair
  // is not left blank.
  retainedLogic->Enable(shown.statusOnCurrent);
  progressOverride->Enable(shown.statusOnCurrent);
  ignoreActuals->SetValue(shown.ignoreActuals);
  ignoreDataDate->SetValue(shown.ignoreDataDate);
  ignoreConstraints->SetValue(shown.ignoreConstraints);
  ignoreActuals->Enable(shown.statusOnMaster);
  ignoreDataDate->Enable(shown.statusOnMaster);
  ignoreConstraints->Enable(shown.statusOnMaster);
  durations->SetSelection(shown.durations);
  // A calendar outside the list shows no selection. If the user picks none, form() reads back
  // wxNOT_FOUND, which is -1, and the conversion then yields Successor.
  lagCalendar->SetSelection(shown.lagCalendar < 0 ? wxNOT_FOUND : shown.lagCalendar);
}

// Reads raw control values, whether or not the controls are enabled; fallbacks for odd
// combinations are left to scheduling_options_of_form.
SchedulingOptionsForm SchedulingOptionsDialog::form() const {
  SchedulingOptionsForm result;
  result.statusOnCurrent = statusOnCurrent->GetValue();
  result.statusOnMaster = statusOnMaster->GetValue();
  result.retainedLogic = retainedLogic->GetValue();
  result.progressOverride = progressOverride->GetValue();
  result.ignoreDataDate = ignoreDataDate->GetValue();
  result.ignoreActuals = ignoreActuals->GetValue();
  result.ignoreConstraints = ignoreConstraints->GetValue();
  result.durations = durations->GetSelection();
  result.lagCalendar = lagCalendar->GetSelection();
  return result;
}

SchedulingOptions SchedulingOptionsDialog::schedulingOptions() const { return scheduling_options_of_form(form()); }

// An empty result means the dialog was not confirmed, which differs from confirming without
// changes. The dialog object outlives ShowModal, so its controls can still be read afterwards.
std::optional<SchedulingOptions> run_scheduling_options_dialog(const SchedulingOptions& options, wxWindow* parent) {
  SchedulingOptionsDialog dialog(options, parent);
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  return dialog.schedulingOptions();
}

} // namespace tvx::ui::wx
