/*
 * Asks for one day with a date picker and writes it through the caller's pointer when OK is
 * pressed. The constructor fills the picker from that same value, so the pointer must not be null
 * and has to stay valid as long as the dialog is in use.
 */
#include "tvx/ui/wx/dialogs/find_calendar.hpp"

#include "tvx/core/utilities/clock.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"

#include <wx/datectrl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {

FindCalendar::FindCalendar(DateTime* date, const wxString& prompt, wxWindow* parent, wxWindowID,
                           const wxString& caption, const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, wxID_ANY, caption, pos, size, wxDEFAULT_DIALOG_STYLE), date_(date), prompt_(prompt) {
  // An unset date becomes today in the caller's variable at once, not only on OK, so it stays
  // today even after Cancel.
  if (date_->is_not_a_date_time()) {
    *date_ = DateTime(local_today());
  }
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  promptLabel = new wxStaticText(this, wxID_STATIC, wxEmptyString);
  row->Add(promptLabel, 1, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(3));
  datePicker = new wxDatePickerCtrl(this, datePickerId, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                    wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
  row->Add(datePicker, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, FromDIP(5));
  top->Add(row, 0, wxEXPAND);
  top->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0, wxEXPAND);
  auto* buttons = make_ok_cancel_buttons(this);
  top->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(2));
  SetSizer(top);

  datePicker->SetValue(to_wxDateTime(*date_));
  // The label was created empty, so its text has to be set before the size hints are computed, or
  // the prompt would not be counted in the dialog's width.
  promptLabel->SetLabel(prompt_);
  top->SetSizeHints(this);
  Centre(wxBOTH);
  Bind(wxEVT_BUTTON, &FindCalendar::onOkClick, this, wxID_OK);
}

void FindCalendar::onOkClick(wxCommandEvent&) {
  wxDateTime day = datePicker->GetValue();
  // Drops any time of day, so the caller receives midnight at the start of the chosen day.
  day.ResetTime();
  *date_ = to_ptime(day);
  // Ends the dialog itself: no validation or data transfer runs.
  SetReturnCode(wxID_OK);
  EndDialog(wxID_OK);
}

} // namespace tvx::ui::wx
