/*
 * Asks for the title, description, start date and calendar of a new project in a modal dialog. The
 * constructor runs Create, which builds the controls, and then presets the start date to today.
 * After OK, values gathers the fields as UTF-8 text and a plain date; any other way out gives no
 * values. No project is touched here.
 */
#include "tvx/ui/wx/dialogs/new_project.hpp"

#include "tvx/core/utilities/clock.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace tvx::ui::wx {

wxIMPLEMENT_DYNAMIC_CLASS(NewProject, wxDialog);

// The start date is preset here and not in Create, since the picker does not exist until Create
// has built it.
NewProject::NewProject(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size) {
  Create(parent, id, caption, pos, size);
  wxDateTime today = to_wxDateTime(boost::posix_time::ptime(local_today()));
  today.ResetTime();
  start->SetValue(today);
}

// The ID and position arguments are not used: the dialog has its own dialogId and is centred.
bool NewProject::Create(wxWindow* parent, wxWindowID, const wxString& caption, const wxPoint&, const wxSize& size) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE, "dialog")) {
    return false;
  }
  buildControls();
  // Needs the sizer that buildControls sets as its last step.
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  // OK only passes on: the standard processing closes the dialog.
  Bind(wxEVT_BUTTON, [](wxCommandEvent& event) { event.Skip(); }, wxID_OK);
  return true;
}

void NewProject::buildControls() {
  const int border = FromDIP(3);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_STATIC, "Title:", wxDefaultPosition, FromDIP(wxSize(133, -1))), 0,
           wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
  title = new wxTextCtrl(this, 10001, wxEmptyString);
  top->Add(title, 0, wxEXPAND | wxALL, border);
  top->Add(new wxStaticText(this, wxID_STATIC, "Description:", wxDefaultPosition, FromDIP(wxSize(133, -1))), 0,
           wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
  description = new wxTextCtrl(this, 10002, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(167, 49)),
                               wxTE_MULTILINE);
  top->Add(description, 0, wxEXPAND | wxALL, border);

  auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
  // The column with the picker and the choice takes any spare width; the label column keeps its
  // own.
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_STATIC, "Project Start:"), 0,
            wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
  // The style does not include wxDP_ALLOWNONE, so the user cannot clear the date.
  start = new wxDatePickerCtrl(this, 10003, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                               wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  grid->Add(start, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  grid->Add(new wxStaticText(this, wxID_STATIC, "Calendar:"), 0,
            wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
  wxArrayString names;
  for (const char* name : new_project_calendar_names) {
    names.Add(name);
  }
  calendar = new wxChoice(this, 10004, wxDefaultPosition, wxDefaultSize, names);
  // A calendar is selected from the start; with no selection calendarName would return an empty
  // string.
  calendar->SetSelection(0);
  grid->Add(calendar, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  top->Add(grid, 0, wxEXPAND | wxTOP | wxBOTTOM, border);

  // A stretching spacer: with proportion 1 it takes the spare height, which keeps the buttons at
  // the bottom.
  top->Add(FromDIP(3), FromDIP(3), 1, wxEXPAND | wxALL, border);
  top->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, border);
  SetSizer(top);
}

void NewProject::setProjectStart(const wxDateTime& date) { start->SetValue(date); }

wxString NewProject::titleText() const { return title->GetValue(); }

wxString NewProject::descriptionText() const { return description->GetValue(); }

// Returns the shown label itself, which create_new_project later looks up as the calendar's name,
// so the labels must match the calendar names exactly.
wxString NewProject::calendarName() const { return calendar->GetStringSelection(); }

wxDateTime NewProject::projectStart() const { return start->GetValue(); }

NewProjectValues NewProject::values() const {
  NewProjectValues result;
  result.title = titleText().utf8_string();
  result.description = descriptionText().utf8_string();
  result.calendar = calendarName().utf8_string();
  wxDateTime day = projectStart();
  // With an invalid date, result.start keeps the value NewProjectValues gives it.
  if (day.IsValid()) {
    day.ResetTime();
    result.start = to_ptime(day).date();
  }
  return result;
}

// Has no parent window. The values are read after ShowModal returns, while the dialog and its
// controls still exist.
std::optional<NewProjectValues> run_new_project_dialog() {
  NewProject dialog(nullptr);
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  return dialog.values();
}

} // namespace tvx::ui::wx
