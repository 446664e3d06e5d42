/*
 * Shows a modal dialog for one column's label and width and, for a variance column, the storepoint
 * it is measured from. The constructor builds the controls and then loads them from the column.
 * After OK, run_column_settings asks the dialog for an edited copy while its controls still exist.
 * The column passed in is not changed, so the caller has to store the returned one.
 */
#include "tvx/ui/wx/dialogs/column_settings.hpp"

#include "tvx/ui/wx/dialogs/column_settings_rules.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace tvx::ui::wx {

ColumnSettings::ColumnSettings(const Column& column, Project*, const tvx::Layout& layout, wxWindow* parent,
                               const wxString& caption) {
  // Keeps command events of the controls from propagating to the parent window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, wxDefaultSize,
                   wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
  // The controls have to exist before fill writes to them. The size is worked out in between, so
  // it rests on the placeholder texts and on a variance row that is still visible.
  CreateControls();
  GetSizer()->Fit(this);
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  fill(column, layout);
}

ColumnSettings::~ColumnSettings() = default;

void ColumnSettings::CreateControls() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableCol(1);
  // Row 1 holds the multi-line label, so extra height goes to the text box and the other rows keep
  // theirs.
  grid->AddGrowableRow(1);
  column->Add(grid, 1, wxEXPAND | wxALL, FromDIP(3));
  const int border = FromDIP(2);

  grid->Add(new wxStaticText(this, wxID_STATIC, "Data Source"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
            border);
  dataSourceLabel = new wxStaticText(this, wxID_STATIC, "Official Column Name");
  dataSourceLabel->SetFont(GetFont().Bold());
  grid->Add(dataSourceLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

  grid->Add(new wxStaticText(this, wxID_STATIC, "Label"), 0, wxALIGN_RIGHT | wxALIGN_TOP | wxALL, border);
  labelText = new wxTextCtrl(this, labelId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE | wxHSCROLL);
  labelText->SetMinSize(FromDIP(wxSize(150, 50)));
  grid->Add(labelText, 1, wxEXPAND | wxALL, border);

  grid->Add(new wxStaticText(this, wxID_STATIC, "Width"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, border);
  widthSpin = new wxSpinCtrl(this, widthId, "10", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                             column_settings_min_width, column_settings_max_width, 10);
  // GTK's spin button needs more than the 40 pixels asked for.
  widthSpin->SetMinSize(wxSize(std::max(FromDIP(40), widthSpin->GetBestSize().x), -1));
  grid->Add(widthSpin, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

  varianceFromLabel = new wxStaticText(this, wxID_STATIC, "Variance from", wxDefaultPosition, wxDefaultSize,
                                       wxALIGN_CENTRE_HORIZONTAL);
  grid->Add(varianceFromLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(3));
  varianceFromChoice = new wxChoice(this, varianceFromId);
  grid->Add(varianceFromChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(3));

  column->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, FromDIP(3));
}

// Loads the controls from the column. The width passes through the spin control's limits, so a
// stored width outside them comes back as the nearest limit after OK, even if the user leaves it
// alone.
void ColumnSettings::fill(const Column& column, const tvx::Layout& layout) {
  dataSourceLabel->SetLabel(wxString::FromUTF8(column_to_description_string(column.data, layout)));
  labelText->SetValue(wxString::FromUTF8(column.label));
  widthSpin->SetValue(column_settings_width(column.width));
  const auto* variance = std::get_if<Variance>(&column.data);
  // The variance row is shown only for a column that holds a Variance; otherwise its choice stays
  // empty and hidden.
  varianceFromLabel->Show(variance != nullptr);
  varianceFromChoice->Show(variance != nullptr);
  if (variance != nullptr) {
    varianceFromChoice->Clear();
    for (const std::string_view text : variance_from_texts()) {
      varianceFromChoice->Append(wxString::FromUTF8(text.data(), text.size()));
    }
    const std::string_view selected = variance_from_to_string(variance->storepoint);
    // Selects by text, which works because the entries come from the same table that
    // variance_from_to_string reads.
    varianceFromChoice->SetStringSelection(wxString::FromUTF8(selected.data(), selected.size()));
  }
  // Showing or hiding the variance row changes what the sizer has to place, so the layout runs
  // again.
  wxDialog::Layout();
}

// Starts from a copy of the given column, so whatever the dialog does not offer for editing is
// carried over. It should be the same column the dialog was filled from, since its data decides
// whether the variance choice is read.
Column ColumnSettings::editedColumn(const Column& column) const {
  Column edited = column;
  edited.label = labelText->GetValue().utf8_string();
  edited.width = static_cast<std::uint16_t>(
      std::clamp(widthSpin->GetValue(), column_settings_min_width, column_settings_max_width));
  if (auto* variance = std::get_if<Variance>(&edited.data)) {
    // With nothing selected the text is empty and matches no entry, so the copy keeps its earlier
    // storepoint.
    if (const auto from = variance_from_from_string(varianceFromChoice->GetStringSelection().utf8_string())) {
      variance->storepoint = *from;
    }
  }
  return edited;
}

std::optional<Column> run_column_settings(const Column& column, Project* project, const tvx::Layout& layout,
                                          wxWindow* parent) {
  ColumnSettings dialog(column, project, layout, parent);
  // Any result other than OK gives no column, which lets the caller tell a cancelled dialog from
  // an unchanged column.
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  return dialog.editedColumn(column);
}

} // namespace tvx::ui::wx
