/*
 * Shows a form for a project's title, description, dates, ID increment and compression flag, and
 * hands the entries back as a ProjectInfoValues. The constructor creates the controls, sizes and
 * centres the window, and then fills the fields from the project and the layout's storepoint.
 * Nothing here writes to either of them: values() only reads the controls, and apply_project_info
 * is the function that stores such a set of values. Dates cross the toolkit boundary as whole
 * days, through the two helpers at the top.
 */
#include "tvx/ui/wx/dialogs/project_info.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"

#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace tvx::ui::wx {
namespace {

// A picker cannot show not-a-date-time: it shows today then.
wxDateTime project_info_picker_day(const DateTime& value) {
  const DateTime day = value.is_special() ? DateTime(local_today()) : value;
  wxDateTime shown = to_wxDateTime(day);
  // Only the day matters to a picker: 4 March 08:00 goes in as 4 March 00:00, so the time of day
  // is not recoverable from the control afterwards.
  shown.ResetTime();
  return shown;
}

// Gives midnight of the day shown. The pickers are created without wxDP_ALLOWNONE, so a day comes
// back even when the stored value was not a date; it is then the day shown in its place.
DateTime project_info_picked_day(const wxDatePickerCtrl& picker) {
  wxDateTime day = picker.GetValue();
  day.ResetTime();
  return to_ptime(day);
}

} // namespace

// The window ID and position arguments are ignored: the dialog uses its own dialogId and is
// centred. Both pointers may be null, in which case fillControls leaves the fields as created.
// They are kept, not owned.
ProjectInfo::ProjectInfo(Project* project, tvx::Layout* layout, wxWindow* parent, wxWindowID, const wxString& caption,
                         const wxPoint&, const wxSize& size)
    : wxDialog(parent, dialogId, caption, wxDefaultPosition, size,
               wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL | wxRESIZE_BORDER),
      project_(project), layout_(layout) {
  // This has to come first: SetSizeHints needs the sizer that buildControls installs, and
  // fillControls dereferences the controls it creates.
  buildControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  fillControls();
  // OK only passes on: the standard processing closes the dialog.
  Bind(wxEVT_BUTTON, [](wxCommandEvent& event) { event.Skip(); }, wxID_OK);
}

void ProjectInfo::buildControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxGridBagSizer(0, 0);
  // Row 6 of the grid holds no control, so this size is what gives it height and makes it a small
  // gap above the line in row 7.
  grid->SetEmptyCellSize(FromDIP(wxSize(7, 4)));
  const int border = FromDIP(3);
  // Adds a caption in column 0. The row numbers are written out by hand, so inserting a field
  // means renumbering the rows below it, the lines included.
  const auto label = [&](const char* text, int row, int flags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL) {
    grid->Add(new wxStaticText(this, wxID_STATIC, text), wxGBPosition(row, 0), wxDefaultSpan, flags | wxALL,
              border);
  };
  const auto line = [&](int row) {
    grid->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL),
              wxGBPosition(row, 0), wxGBSpan(1, 2), wxEXPAND | wxALL, border);
  };
  label("Project &Name:", 0);
  // Wide enough for the long names imported schedules carry, and the
  // description for a few lines of them: a fixed pixel width showed barely
  // twenty characters at the desktop's font.
  constexpr int nameCharacters = 48;
  constexpr int descriptionLines = 4;
  // The larger of the two widths wins. With characters 8 pixels wide, 48 of them need 384 pixels,
  // which beats 167 on an unscaled display.
  const int fieldWidth = std::max(FromDIP(167), nameCharacters * GetCharWidth());
  projectName = new wxTextCtrl(this, 10001, wxEmptyString, wxDefaultPosition, wxSize(fieldWidth, -1));
  grid->Add(projectName, wxGBPosition(0, 1), wxDefaultSpan, wxEXPAND | wxALL, border);
  grid->Add(new wxStaticText(this, wxID_STATIC, "&Description:"), wxGBPosition(1, 0), wxDefaultSpan,
            wxALIGN_RIGHT | wxALIGN_TOP | wxALL, FromDIP(6));
  description = new wxTextCtrl(
      this, 10003, wxEmptyString, wxDefaultPosition,
      wxSize(fieldWidth, std::max(FromDIP(49), descriptionLines * GetCharHeight() + FromDIP(10))), wxTE_MULTILINE);
  grid->Add(description, wxGBPosition(1, 1), wxDefaultSpan, wxEXPAND | wxALL, border);
  line(2);
  label("Project &Start:", 3);
  startDate = new wxDatePickerCtrl(this, 10002, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN,
                                   wxDefaultValidator, "datectrl");
  grid->Add(startDate, wxGBPosition(3, 1), wxDefaultSpan, wxALIGN_LEFT | wxALL, border);
  label("Project Finish:", 4);
  finishText = new wxStaticText(this, wxID_STATIC, wxEmptyString);
  grid->Add(finishText, wxGBPosition(4, 1), wxDefaultSpan, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, border);
  label("Data &Date:", 5);
  dataDate = new wxDatePickerCtrl(this, 10004, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN,
                                  wxDefaultValidator, "datectrl");
  grid->Add(dataDate, wxGBPosition(5, 1), wxDefaultSpan, wxALIGN_LEFT | wxALL, border);
  line(7);
  label("&ID Increment:", 8);
  // The range of 1 to 100000 keeps zero out, and 10 is the value left standing when there is no
  // project to fill from.
  idIncrement = new wxSpinCtrl(this, 10005, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                               100000, 10);
  grid->Add(idIncrement, wxGBPosition(8, 1), wxDefaultSpan, wxALIGN_LEFT | wxALL, border);
  line(9);
  saveCompressed = new wxCheckBox(this, 10006, "Save as &compressed file");
  saveCompressed->SetValue(false);
  grid->Add(saveCompressed, wxGBPosition(10, 0), wxGBSpan(1, 2), wxALIGN_LEFT | wxALL, border);
  top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);

  auto* buttons = make_ok_cancel_buttons(this);
  top->Add(buttons, 0, wxEXPAND | wxALL, border);
  SetSizer(top);
}

void ProjectInfo::fillControls() {
  // The storepoint is reached through the layout, so a non-null storepoint also proves that
  // layout_ can be dereferenced for the date format below.
  const Storepoint* storepoint = layout_ != nullptr ? layout_->getStorepoint() : nullptr;
  if (project_ == nullptr || storepoint == nullptr) {
    return;
  }
  const ProjectInfoValues shown = project_info_values_of(*project_, *storepoint);
  projectName->SetValue(wxString::FromUTF8(shown.title));
  startDate->SetValue(project_info_picker_day(shown.start));
  // The finish is a label rather than a field, so it is shown here but is not part of what
  // values() collects.
  finishText->SetLabel(wxString::FromUTF8(project_info_finish_text(*storepoint, layout_->dateFormat())));
  dataDate->SetValue(project_info_picker_day(shown.dataDate));
  description->SetValue(wxString::FromUTF8(shown.description));
  idIncrement->SetValue(shown.idIncrement);
  saveCompressed->SetValue(shown.saveCompressed);
}

// Reads the controls as they stand, without validating them or comparing them with the stored
// state. Text goes back to UTF-8, the encoding fillControls read it from.
ProjectInfoValues ProjectInfo::values() const {
  ProjectInfoValues collected;
  collected.title = projectName->GetValue().utf8_string();
  collected.description = description->GetValue().utf8_string();
  collected.start = project_info_picked_day(*startDate);
  collected.dataDate = project_info_picked_day(*dataDate);
  collected.idIncrement = idIncrement->GetValue();
  collected.saveCompressed = saveCompressed->GetValue();
  return collected;
}

} // namespace tvx::ui::wx
