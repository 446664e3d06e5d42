/*
 * Asks for the new data date and the storepoint name with which an update begins. The constructor
 * builds the controls, fills them from the layout's storepoint and proposes a name; each change of
 * date redraws the gauge. OK closes the dialog only if the name is not refused, and
 * run_begin_update_dialog then reads both values from the closed but still living dialog. Project
 * and layout may be null, in which case the parts that depend on them stay at their defaults.
 */
#include "tvx/ui/wx/dialogs/begin_update_dlg.hpp"

#include "tvx/core/format/date_format.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/ui/wx/conversions.hpp"

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {

BeginUpdateDlg::BeginUpdateDlg(const Project* project, const tvx::Layout* layout, wxWindow* parent,
                               const wxString& caption, const wxPoint&, const wxSize& size)
    : project_(project), layout_(layout) {
  // Set before Create, so command events of this dialog do not travel on to its parent window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
                   "dialog");
  buildControls();
  fillControls();
  // Runs after fillControls, so the real date text and not the placeholder counts towards the
  // minimum size.
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  name->SetValue(wxString::FromUTF8(defaultStorepointName()));
}

void BeginUpdateDlg::buildControls() {
  const int border = FromDIP(3);
  auto* top = new wxBoxSizer(wxVERTICAL);
  // The range of 100 is only a start value; onDataDateChanged sets the real one.
  progress = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(-1, FromDIP(6)),
                         wxGA_HORIZONTAL | wxGA_SMOOTH);
  top->Add(progress, 0, wxEXPAND | wxALL, border);
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->Add(new wxStaticText(this, wxID_STATIC, "Update data date to:"), 0,
            wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
  dataDatePicker = new wxDatePickerCtrl(this, 10001, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                        wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
  grid->Add(dataDatePicker, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  grid->Add(new wxStaticText(this, wxID_STATIC, "Current data date:"), 0,
            wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, border);
  dataDateLabel = new wxStaticText(this, wxID_STATIC, "<data date>");
  grid->Add(dataDateLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, border);
  top->Add(grid, 0, wxEXPAND);
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxTOP | wxBOTTOM, border);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new wxStaticText(this, wxID_STATIC, "Storepoint Name"), 0,
               wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
  name = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(150, -1)));
  nameRow->Add(name, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  top->Add(nameRow, 0, wxEXPAND);
  // Takes up any extra height when the dialog is enlarged, which keeps the buttons at the bottom.
  top->AddStretchSpacer(1);
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxTOP | wxBOTTOM, border);
  auto* buttons = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(this, wxID_OK, "Begin &Update");
  ok->SetDefault();
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  // Realize arranges the buttons in the order of the platform, so it has to follow the last
  // AddButton.
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, border);
  SetSizer(top);
  dataDatePicker->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent& event) {
    onDataDateChanged();
    event.Skip();
  });
  // Catches OK ahead of the standard handling in wxDialog, which gives onOk the chance to keep the
  // dialog open.
  Bind(wxEVT_BUTTON, &BeginUpdateDlg::onOk, this, wxID_OK);
}

// Without a storepoint the placeholder label, the picker's own date and an empty gauge remain.
void BeginUpdateDlg::fillControls() {
  progress->SetValue(0);
  const Storepoint* storepoint = layout_ != nullptr ? layout_->getStorepoint() : nullptr;
  if (storepoint == nullptr) {
    return;
  }
  dataDateLabel->SetLabel(
      wxString::FromUTF8(std::string(layout_->dateFormat().formatDate(storepoint->getDataDate().date()))));
  dataDatePicker->SetValue(to_wxDateTime(begin_update_first_date(*storepoint, local_today())));
  // Setting the picker from code sends no date event, so the gauge has to be updated by hand for
  // the first date.
  onDataDateChanged();
}

// Recomputes the gauge from the storepoint and the date now in the picker; without a storepoint a
// default gauge is used.
void BeginUpdateDlg::onDataDateChanged() {
  const Storepoint* storepoint = layout_ != nullptr ? layout_->getStorepoint() : nullptr;
  const BeginUpdateGauge gauge =
      storepoint != nullptr ? begin_update_gauge(*storepoint, newDataDate()) : BeginUpdateGauge{};
  progress->Enable(gauge.enabled);
  // A toolkit gauge needs a range of at least 1.
  progress->SetRange(std::max(gauge.range, 1));
  // With a range of 0 on an enabled gauge there is nothing to measure, and the bar is drawn full
  // as 1 of 1. Otherwise the value is used as given, for instance 4 of 10. The range is set first
  // because the value has to lie within it.
  progress->SetValue(gauge.range == 0 && gauge.enabled ? 1 : gauge.value);
}

// The time of day is cut to midnight, so the result depends on the chosen day alone. An invalid
// picker value gives a default-constructed DateTime.
DateTime BeginUpdateDlg::newDataDate() const {
  wxDateTime day = dataDatePicker->GetValue();
  if (!day.IsValid()) {
    return {};
  }
  day.ResetTime();
  return to_ptime(day);
}

std::string BeginUpdateDlg::storepointName() const { return name->GetValue().utf8_string(); }

// Without a project the name field starts empty.
std::string BeginUpdateDlg::defaultStorepointName() const {
  return project_ != nullptr ? begin_update_storepoint_name(*project_) : std::string();
}

// Returning without Skip swallows the click, so after a refusal the dialog stays open with the
// name still there to correct. Skip passes the event to wxDialog, which ends the modal loop with
// wxID_OK. Without a project the name is not checked.
void BeginUpdateDlg::onOk(wxCommandEvent& event) {
  if (project_ != nullptr) {
    if (const std::optional<std::string> refusal = begin_update_name_refusal(*project_, storepointName())) {
      wxMessageBox(wxString::FromUTF8(*refusal), GetTitle(), wxOK | wxICON_ERROR, this);
      return;
    }
  }
  event.Skip();
}

std::optional<BeginUpdateChoice> run_begin_update_dialog(const Project& project, const tvx::Layout& layout,
                                                         wxWindow* parent) {
  BeginUpdateDlg dialog(&project, &layout, parent);
  // Closing the window or pressing Cancel both end with a code other than wxID_OK and give no
  // choice.
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  return BeginUpdateChoice{dialog.storepointName(), dialog.newDataDate()};
}

} // namespace tvx::ui::wx
