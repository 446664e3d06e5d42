#include "tvx/ui/wx/dialogs/new_project.hpp"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {

NewProject::NewProject(wxWindow* parent, wxWindowID id, const wxString& caption)
    : wxDialog(parent, id, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, FromDIP(6), FromDIP(8));
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_STATIC, "Title"), 0, wxALIGN_CENTER_VERTICAL);
  title = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(260, -1)));
  grid->Add(title, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_STATIC, "Description"), 0, wxALIGN_TOP);
  description = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(260, 60)),
                               wxTE_MULTILINE);
  grid->Add(description, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_STATIC, "Calendar"), 0, wxALIGN_CENTER_VERTICAL);
  const wxString calendars[] = {"5 Day", "6 Day", "7 Day"};
  calendar = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, calendars);
  calendar->SetSelection(0);
  grid->Add(calendar, 0);
  grid->Add(new wxStaticText(this, wxID_STATIC, "Project Start"), 0, wxALIGN_CENTER_VERTICAL);
  start = new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                               wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  grid->Add(start, 0);
  top->Add(grid, 1, wxEXPAND | wxALL, FromDIP(10));
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, FromDIP(8));
  SetSizerAndFit(top);
  Centre();
}

void NewProject::setProjectStart(const wxDateTime& date) { start->SetValue(date); }

wxString NewProject::titleText() const { return title->GetValue(); }

wxString NewProject::descriptionText() const { return description->GetValue(); }

wxString NewProject::calendarName() const { return calendar->GetStringSelection(); }

wxDateTime NewProject::projectStart() const { return start->GetValue(); }

} // namespace tvx::ui::wx
