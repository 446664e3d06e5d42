/*
 * Lets the user choose a new data date for a schedule: today, a number of units after the current
 * data date, or a picked day. Every change in the controls leads to updateDates, which recomputes
 * the three dates shown beside the options and enables the one belonging to the selected option.
 * OK computes the date again from the same controls and stores it in newDataDate, which
 * run_update_on_schedule_dialog hands back. The layout supplies both the storepoint and the date
 * format, and the dialog keeps a bare pointer to it, so it must outlive the dialog.
 */
#include "tvx/ui/wx/dialogs/update_on_sched_dlg.hpp"

#include "tvx/core/format/date_format.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/base_unit_words.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"

#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>

namespace tvx::ui::wx {

// The position argument is ignored, as the dialog is centred at the end. A null layout is
// tolerated: the dates stay blank and OK reports an invalid date.
UpdateOnSchedDlg::UpdateOnSchedDlg(const tvx::Layout* layout, wxWindow* parent, const wxString& caption, const wxPoint&,
                                   const wxSize& size)
    : layout_(layout) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
                   "dialog");
  buildControls();
  if (const Storepoint* storepoint = layout_ != nullptr ? layout_->getStorepoint() : nullptr) {
    dataDateLabel->SetLabel(dateText(storepoint->getDataDate()));
  }
  // Runs before SetSizeHints so that the least size is measured with the real dates rather than
  // the placeholder texts.
  updateDates();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
}

void UpdateOnSchedDlg::buildControls() {
  const int border = FromDIP(3);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* current = new wxBoxSizer(wxHORIZONTAL);
  current->Add(new wxStaticText(this, wxID_STATIC, "Current data date:"), 0,
               wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
  dataDateLabel = new wxStaticText(this, wxID_ANY, "<data date>");
  current->Add(dataDateLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  top->Add(current, 0);
  top->Add(new wxStaticText(this, wxID_STATIC, "Update to:"), 0, wxLEFT | wxRIGHT | wxTOP, border);

  // Two columns: the option on the left, the date it would give on the right.
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  const int resultFlags = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL;
  // wxRB_GROUP starts the group, and the two radio buttons created later without it join in.
  // Creating another radio button in between would change the group.
  today = new wxRadioButton(this, 10001, "Today", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  today->SetValue(true);
  grid->Add(today, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  todayLabel = new wxStaticText(this, wxID_ANY, "2010-Jan-01");
  grid->Add(todayLabel, 0, resultFlags, border);

  auto* afterRow = new wxBoxSizer(wxHORIZONTAL);
  afterDataDate = new wxRadioButton(this, 10005, wxEmptyString);
  afterRow->Add(afterDataDate, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // The range starts at 1, so this option cannot be set to zero or to a negative step.
  count = new wxSpinCtrl(this, 10006, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(33, -1)), wxSP_ARROW_KEYS, 1,
                         65536, 1, "wxSpinCtrl");
  // A GTK spin button needs more than 33 pixels.
  count->SetMinSize(wxSize(std::max(FromDIP(33), count->GetBestSize().GetWidth()), -1));
  afterRow->Add(count, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, border);
  // These texts are also data: chosenUnit passes the selected one to base_unit_from_string, so a
  // changed or translated word must still be understood there.
  const wxString units[] = {"Days", "Weeks", "Months", "Years"};
  unit = new wxChoice(this, 10007, wxDefaultPosition, wxDefaultSize, 4, units);
  // Index 1 is "Weeks", so with the count of 1 the second option opens as one week after the data
  // date.
  unit->SetSelection(1);
  afterRow->Add(unit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, border);
  afterRow->Add(new wxStaticText(this, wxID_STATIC, "after current data date"), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, border);
  grid->Add(afterRow, 0, wxALIGN_CENTER_VERTICAL);
  afterLabel = new wxStaticText(this, wxID_ANY, "2010-Jan-01");
  grid->Add(afterLabel, 0, resultFlags, border);

  auto* dateRow = new wxBoxSizer(wxHORIZONTAL);
  onDate = new wxRadioButton(this, 10004, wxEmptyString);
  dateRow->Add(onDate, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // Today by the program's clock.
  datePicker = new wxDatePickerCtrl(this, 10008, to_wxDateTime(DateTime(local_today())), wxDefaultPosition,
                                    wxDefaultSize, wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
  dateRow->Add(datePicker, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, border);
  grid->Add(dateRow, 0, wxALIGN_CENTER_VERTICAL);
  dateLabel = new wxStaticText(this, wxID_ANY, "2010-Jan-01");
  grid->Add(dateLabel, 0, resultFlags, border);
  top->Add(grid, 0, wxEXPAND | wxLEFT, FromDIP(7));
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxTOP | wxBOTTOM, border);
  top->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, border);
  SetSizer(top);

  const auto refresh = [this](wxCommandEvent& event) {
    updateDates();
    event.Skip();
  };
  for (wxRadioButton* button : {today, afterDataDate, onDate}) {
    button->Bind(wxEVT_RADIOBUTTON, refresh);
  }
  count->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent& event) {
    // Changing the count implies this option, so its button is selected too. SetValue sends no
    // radio button event, which is why updateDates is called explicitly; the unit and date
    // handlers follow the same pattern.
    afterDataDate->SetValue(true);
    updateDates();
    event.Skip();
  });
  unit->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
    afterDataDate->SetValue(true);
    updateDates();
    event.Skip();
  });
  datePicker->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent& event) {
    onDate->SetValue(true);
    updateDates();
    event.Skip();
  });
  // Bound on the dialog, this runs ahead of wxDialog's own handling of OK, so onOk can hold the
  // dialog open.
  Bind(wxEVT_BUTTON, &UpdateOnSchedDlg::onOk, this, wxID_OK);
}

BaseUnit UpdateOnSchedDlg::chosenUnit() const {
  // Falls back to days when the text names no unit.
  return base_unit_from_string(unit->GetStringSelection().utf8_string()).value_or(BaseUnit::Days);
}

// An invalid picker value becomes a default DateTime instead of being converted.
DateTime UpdateOnSchedDlg::pickedDate() const {
  const wxDateTime day = datePicker->GetValue();
  return day.IsValid() ? to_ptime(day) : DateTime();
}

UpdateOnScheduleWay UpdateOnSchedDlg::chosenWay() const {
  if (today->GetValue()) {
    return UpdateOnScheduleWay::Today;
  }
  // With neither of the first two buttons set, the picked date is assumed.
  return afterDataDate->GetValue() ? UpdateOnScheduleWay::AfterDataDate : UpdateOnScheduleWay::PickedDate;
}

wxString UpdateOnSchedDlg::dateText(DateTime date) const {
  // The format comes from the layout, so without one there is nothing to format with. Special
  // values such as not-a-date are blank as well, which keeps them away from formatDate.
  if (layout_ == nullptr || date.is_special()) {
    return wxEmptyString;
  }
  return wxString::FromUTF8(std::string(layout_->dateFormat().formatDate(date.date())));
}

void UpdateOnSchedDlg::updateDates() {
  const Storepoint* storepoint = layout_ != nullptr ? layout_->getStorepoint() : nullptr;
  todayLabel->SetLabel(dateText(DateTime(local_today())));
  // Computed even when another option is selected, so all three outcomes can be compared. No
  // storepoint or no result leaves the label blank.
  const std::optional<DateTime> after =
      storepoint != nullptr ? update_on_schedule_after(*storepoint, count->GetValue(), chosenUnit()) : std::nullopt;
  afterLabel->SetLabel(after ? dateText(*after) : wxString());
  dateLabel->SetLabel(dateText(pickedDate()));
  todayLabel->Enable(today->GetValue());
  afterLabel->Enable(afterDataDate->GetValue());
  dateLabel->Enable(onDate->GetValue());
  // New texts can differ in width, so the sizer has to place the labels again.
  Layout();
}

void UpdateOnSchedDlg::onOk(wxCommandEvent& event) {
  const Storepoint* storepoint = layout_ != nullptr ? layout_->getStorepoint() : nullptr;
  const std::optional<DateTime> chosen =
      storepoint != nullptr ? update_on_schedule_date(*storepoint, chosenWay(), local_today(), count->GetValue(),
                                                      chosenUnit(), pickedDate())
                            : std::nullopt;
  if (!chosen) {
    wxMessageBox("The chosen date is not a valid date.", GetTitle(), wxOK | wxICON_ERROR, this);
    // Returning without Skip keeps wxDialog from seeing the click: the dialog stays open for
    // another choice and newDataDate is unchanged.
    return;
  }
  newDataDate = *chosen;
  // Skip passes the click on to wxDialog, which then closes with wxID_OK; newDataDate has to be
  // set by then.
  event.Skip();
}

std::optional<DateTime> run_update_on_schedule_dialog(const tvx::Layout& layout, wxWindow* parent) {
  UpdateOnSchedDlg dialog(&layout, parent);
  // Any result other than OK gives nullopt, so a date comes back solely after onOk has accepted
  // it.
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  return dialog.newDataDate;
}

} // namespace tvx::ui::wx
