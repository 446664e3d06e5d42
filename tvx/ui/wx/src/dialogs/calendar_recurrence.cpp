/*
 * Lets the user edit a repeating non-work rule through a modal form. The constructor keeps its own
 * copy of the rule in rule_, builds the controls and then loads the rule into them. From there the
 * update methods only relabel, show or enable controls, and rule_ stays as it was until OK.
 * onOkClick reads the controls into a CalendarRecurrenceForm, checks it and replaces rule_ with a
 * newly built rule, which getNonWork hands out as a clone. Conversion between rule and form is
 * left to the helper functions, so this class deals only with widgets.
 */
#include "tvx/ui/wx/dialogs/calendar_recurrence.hpp"

#include "tvx/core/calendar/non_work.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

namespace tvx::ui::wx {
namespace {

// Indexed by the frequency selection, so the order must match the entries of the frequency choice
// and the RecurrenceFrequency values cast from it: position 2 is monthly in all three.
const char* const recurrence_box_titles[] = {"Daily Options", "Weekly Options", "Monthly Options", "Yearly Options"};

// A GTK spin button with its two buttons needs more than the narrow width
// asked for.
void widen_recurrence_spin(wxSpinCtrl& spin, int width) {
  // The larger width wins: asked for 37 with a best width of 90, the minimum becomes 90; with a
  // best width of 30 it stays 37. The -1 leaves the height to the control.
  spin.SetMinSize(wxSize(std::max(width, spin.GetBestSize().GetWidth()), -1));
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CalendarRecurrence, wxDialog);

// A null rule starts from the default recurrence on the given date; otherwise the rule is cloned,
// the caller's object is left alone and date is not used. The unnamed id and position parameters
// have no effect, since Create gets dialogId and the default position and the dialog is then
// centred.
CalendarRecurrence::CalendarRecurrence(const NonWork* rule, DateTime date, wxWindow* parent, wxWindowID,
                                       const wxString& caption, const wxPoint&, const wxSize& size)
    : rule_(rule != nullptr ? rule->clone() : default_calendar_recurrence(date.date())) {
  // Keeps command events of this dialog from travelling on to the parent window's handlers.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL,
                   "dialog");
  // Has to run before the lines below: it installs the sizer that SetSizeHints uses and creates
  // the controls that loadRule writes to.
  buildControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  loadRule();
}

CalendarRecurrence::~CalendarRecurrence() = default;

void CalendarRecurrence::buildControls() {
  const int border = FromDIP(3);
  const int spinBorder = FromDIP(2);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxVERTICAL);
  top->Add(body, 1, wxEXPAND | wxALL, border);

  auto* frequencyRow = new wxBoxSizer(wxHORIZONTAL);
  frequencyRow->Add(new wxStaticText(this, wxID_STATIC, "Frequency:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  const wxString frequencies[] = {"Daily", "Weekly", "Monthly", "Yearly"};
  frequency = new wxChoice(this, 10001, wxDefaultPosition, wxDefaultSize, 4, frequencies);
  // Position 2 is "Monthly", in step with the box title and unit label created below. These are
  // only starting values, and loadRule replaces them for each rule type it supports.
  frequency->SetSelection(2);
  frequencyRow->Add(frequency, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  body->Add(frequencyRow, 0, wxEXPAND);

  optionsBox = new wxStaticBox(this, wxID_ANY, "Monthly Options");
  auto* options = new wxStaticBoxSizer(optionsBox, wxVERTICAL);
  auto* repeatRow = new wxBoxSizer(wxHORIZONTAL);
  repeatRow->Add(new wxStaticText(optionsBox, wxID_STATIC, "Repeat Every:"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 border);
  // The lower bound of 1 keeps an interval of zero from being entered.
  repeatEvery = new wxSpinCtrl(optionsBox, 10009, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(37, -1)),
                               wxSP_ARROW_KEYS, 1, 9999, 1);
  widen_recurrence_spin(*repeatEvery, FromDIP(37));
  repeatRow->Add(repeatEvery, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, spinBorder);
  unitLabel = new wxStaticText(optionsBox, wxID_STATIC, "Month");
  repeatRow->Add(unitLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  options->Add(repeatRow, 0, wxEXPAND);

  // The monthly choices sit on a panel of their own so that updateFrequency can hide or show them
  // with one call.
  monthlyPanel = new wxPanel(optionsBox, 10003, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  auto* monthly = new wxBoxSizer(wxVERTICAL);
  // wxRB_GROUP opens a new group, and dayOfWeek, created later without the flag, joins it. The two
  // therefore exclude each other, and creation order matters.
  dayOfMonth = new wxRadioButton(monthlyPanel, 10004, "Day of the Month", wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP);
  monthly->Add(dayOfMonth, 0, wxALL, border);
  auto* snapRow = new wxBoxSizer(wxHORIZONTAL);
  // Indents the check box so that it reads as belonging to the radio button above it.
  snapRow->AddSpacer(FromDIP(17));
  snapToMonthEnd = new wxCheckBox(monthlyPanel, 10005, "Snap to the end of the month.");
  snapRow->Add(snapToMonthEnd, 0, wxALL, border);
  monthly->Add(snapRow, 0, wxEXPAND);
  dayOfWeek = new wxRadioButton(monthlyPanel, 10006, "Day of the Week");
  dayOfWeek->SetValue(true);
  monthly->Add(dayOfWeek, 0, wxALL, border);
  auto* weekRow = new wxBoxSizer(wxHORIZONTAL);
  weekRow->AddSpacer(FromDIP(17));
  const wxString ordinals[] = {"First", "Second", "Third", "Fourth", "Last"};
  ordinal = new wxChoice(monthlyPanel, 10007, wxDefaultPosition, wxDefaultSize, 5, ordinals);
  ordinal->SetSelection(0);
  weekRow->Add(ordinal, 0, wxALL, border);
  const wxString weekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  weekday = new wxChoice(monthlyPanel, 10008, wxDefaultPosition, wxDefaultSize, 7, weekdays);
  weekday->SetSelection(1);
  weekRow->Add(weekday, 0, wxALL, border);
  monthly->Add(weekRow, 0, wxEXPAND);
  monthlyPanel->SetSizer(monthly);
  options->Add(monthlyPanel, 0, wxEXPAND);
  body->Add(options, 1, wxEXPAND | wxALL, border);

  auto* expirationBox = new wxStaticBox(this, wxID_ANY, "Expiration");
  auto* expiration = new wxStaticBoxSizer(expirationBox, wxHORIZONTAL);
  expiration->Add(new wxStaticText(expirationBox, wxID_STATIC, "Ends:"), 0, wxALIGN_TOP | wxALL, border);
  auto* ends = new wxBoxSizer(wxVERTICAL);
  // Starts the second radio group: never, after and byDate. Giving one of the other two wxRB_GROUP
  // as well would split the group and allow two endings at once.
  never = new wxRadioButton(expirationBox, 10012, "Never", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  never->SetValue(true);
  ends->Add(never, 0, wxALL, border);
  auto* afterRow = new wxBoxSizer(wxHORIZONTAL);
  after = new wxRadioButton(expirationBox, 10030, "After");
  afterRow->Add(after, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // Starts at 1 because a count of 0 in a rule means that it has no occurrence limit.
  occurrences = new wxSpinCtrl(expirationBox, 10031, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(37, -1)),
                               wxSP_ARROW_KEYS, 1, 9999, 10);
  widen_recurrence_spin(*occurrences, FromDIP(37));
  afterRow->Add(occurrences, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, spinBorder);
  afterRow->Add(new wxStaticText(expirationBox, wxID_STATIC, "Occurences"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                border);
  ends->Add(afterRow, 0, wxEXPAND);
  auto* dateRow = new wxBoxSizer(wxHORIZONTAL);
  byDate = new wxRadioButton(expirationBox, 10013, "By Date:");
  dateRow->Add(byDate, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  endDate = new wxDatePickerCtrl(expirationBox, 10014, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                 wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
  dateRow->Add(endDate, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, spinBorder);
  ends->Add(dateRow, 0, wxEXPAND);
  expiration->Add(ends, 1, wxEXPAND);
  body->Add(expiration, 0, wxEXPAND | wxALL, border);

  top->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, border);
  SetSizer(top);

  // These handlers run for user input only. Setting a value from code does not send the events,
  // which is why loadRule calls the update methods itself.
  frequency->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
    updateFrequency();
    event.Skip();
  });
  repeatEvery->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent& event) {
    updateUnitLabel();
    event.Skip();
  });
  for (wxRadioButton* button : {dayOfMonth, dayOfWeek}) {
    button->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
      updateMonthlyControls();
      event.Skip();
    });
  }
  for (wxRadioButton* button : {never, after, byDate}) {
    button->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
      updateExpirationControls();
      event.Skip();
    });
  }
  Bind(wxEVT_BUTTON, &CalendarRecurrence::onOkClick, this, wxID_OK);
}

// Fills the controls from rule_ by way of a form. For a rule type the form cannot describe, it
// raises a debug assertion and leaves the controls at the values set in buildControls.
void CalendarRecurrence::loadRule() {
  const std::optional<CalendarRecurrenceForm> loaded = calendar_recurrence_form_of(*rule_);
  if (!loaded) {
    wxFAIL_MSG("Unsupported non-work recurrance type used with Non-Work Recurrance dialog.");
    return;
  }
  frequency->SetSelection(static_cast<int>(loaded->frequency));
  repeatEvery->SetValue(loaded->repeatEvery);
  snapToMonthEnd->SetValue(loaded->snapToMonthEnd);
  ordinal->SetSelection(loaded->ordinal);
  weekday->SetSelection(loaded->weekday);
  (loaded->dayOfMonth ? dayOfMonth : dayOfWeek)->SetValue(true);
  // Only the field that belongs to the chosen ending is written. A rule that never ends leaves the
  // spin control at 10 and the date picker at its initial date.
  switch (loaded->expiration) {
  case RecurrenceExpiration::After:
    after->SetValue(true);
    occurrences->SetValue(loaded->occurrences);
    break;
  case RecurrenceExpiration::Never:
    never->SetValue(true);
    break;
  case RecurrenceExpiration::ByDate:
    byDate->SetValue(true);
    endDate->SetValue(to_wxDateTime(DateTime(loaded->endDate)));
    break;
  }
  // Runs last because these methods read the selections made above to decide on labels, visibility
  // and enabled state.
  updateFrequency();
  updateMonthlyControls();
  updateExpirationControls();
}

// Reads all controls, including hidden and disabled ones, so the monthly fields are filled even
// for a daily rule. build_calendar_recurrence decides which of them count.
CalendarRecurrenceForm CalendarRecurrence::form() const {
  CalendarRecurrenceForm result;
  // A choice without a selection returns -1, which the clamp turns into 0, daily, before the cast.
  // The ordinal and weekday below get the same lower bound.
  result.frequency = static_cast<RecurrenceFrequency>(std::clamp(frequency->GetSelection(), 0, 3));
  result.repeatEvery = repeatEvery->GetValue();
  result.dayOfMonth = dayOfMonth->GetValue();
  result.snapToMonthEnd = snapToMonthEnd->GetValue();
  result.ordinal = std::max(ordinal->GetSelection(), 0);
  result.weekday = std::max(weekday->GetSelection(), 0);
  result.expiration = after->GetValue()    ? RecurrenceExpiration::After
                      : byDate->GetValue() ? RecurrenceExpiration::ByDate
                                           : RecurrenceExpiration::Never;
  result.occurrences = occurrences->GetValue();
  // The time of day is cleared before conversion because an end is a whole day. If the picker
  // holds no valid date, the form's endDate keeps its initial value.
  wxDateTime end = endDate->GetValue();
  if (end.IsValid()) {
    end.ResetTime();
    result.endDate = to_ptime(end).date();
  }
  return result;
}

// Adapts the options box to the chosen frequency. The unit label is set before Layout so that its
// new width is taken into account.
void CalendarRecurrence::updateFrequency() {
  const int index = std::clamp(frequency->GetSelection(), 0, 3);
  optionsBox->SetLabel(recurrence_box_titles[index]);
  // Positions 2 and 3, monthly and yearly, share the same day options; daily and weekly have none.
  monthlyPanel->Show(index >= 2);
  updateUnitLabel();
  Layout();
  // The minimum size follows the contents, so hiding the monthly options
  // shrinks the dialog.
  GetSizer()->SetSizeHints(this);
}

// Runs on a change of either the frequency or the interval, because the label depends on both.
void CalendarRecurrence::updateUnitLabel() {
  const auto chosen = static_cast<RecurrenceFrequency>(std::clamp(frequency->GetSelection(), 0, 3));
  unitLabel->SetLabel(calendar_recurrence_unit_label(chosen, repeatEvery->GetValue()));
}

// Each radio button enables only the controls it governs. The values of the disabled ones are
// kept, so switching back restores the earlier choice.
void CalendarRecurrence::updateMonthlyControls() {
  snapToMonthEnd->Enable(dayOfMonth->GetValue());
  ordinal->Enable(dayOfWeek->GetValue());
  weekday->Enable(dayOfWeek->GetValue());
}

void CalendarRecurrence::updateExpirationControls() {
  occurrences->Enable(after->GetValue());
  endDate->Enable(byDate->GetValue());
}

// Not skipping the event keeps the dialog open, since it is the default wxID_OK handler that
// closes it. The rejected case therefore returns early with rule_ unchanged, and the accepted case
// ends in Skip.
void CalendarRecurrence::onOkClick(wxCommandEvent& event) {
  const CalendarRecurrenceForm chosen = form();
  if (calendar_recurrence_lacks_expiration(chosen)) {
    wxMessageBox("Daily non-work types with an interval of 1 are required to have an expiration.\nWithout an "
                 "expiration, it is impossible for any activities with this calendar assigned to them to finish.",
                 "Invalid Non-Work", wxOK | wxICON_ERROR, this);
    return;
  }
  // The start comes from the old rule, as the form has no field for it. It is read before the
  // assignment destroys that rule.
  rule_ = build_calendar_recurrence(chosen, rule_->start());
  event.Skip();
}

// Gives the caller a clone to own. After Cancel this is still the rule the dialog opened with,
// because only onOkClick replaces rule_.
std::unique_ptr<NonWork> CalendarRecurrence::getNonWork() const { return rule_ ? rule_->clone() : nullptr; }

} // namespace tvx::ui::wx
