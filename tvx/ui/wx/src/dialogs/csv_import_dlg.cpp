/*
 * Lets the user match the columns of a CSV file to import fields and choose how the file is read.
 * Construction builds the controls and then calls updateFieldList, which takes the first line of
 * the file as a sample and gives each import field a row with a drop-down of columns. The choices
 * live in columns_, keyed by target, so they outlast the rows, which are rebuilt when the
 * delimiter or the header option changes. At the end getOptions gathers the controls and columns_
 * into one CsvImportOptions.
 */
#include "tvx/ui/wx/dialogs/csv_import_dlg.hpp"

#include "tvx/ui/wx/help_topics.hpp"
#include "tvx/ui/wx/dialogs/csv_import_rules.hpp"
#include "tvx/ui/wx/widgets/field_list_ctrl.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/arrstr.h>
#include <wx/dcclient.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>

namespace tvx::ui::wx {

// The macro creates objects through the default constructor, which runs only Init; the getters
// that read controls need CreateControls to have run first.
wxIMPLEMENT_DYNAMIC_CLASS(CsvImportDlg, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CsvImportDlg, wxDialog)
  EVT_CHECKBOX(CsvImportDlg::headersId, CsvImportDlg::OnHeadersClick)
  EVT_SPINCTRL(CsvImportDlg::beginLineId, CsvImportDlg::OnBeginLineUpdated)
  EVT_SPINCTRL(CsvImportDlg::workdaysPerWeekId, CsvImportDlg::OnWorkdaysPerWeekUpdated)
  EVT_SPINCTRL(CsvImportDlg::workdaysPerYearId, CsvImportDlg::OnWorkdaysPerYearUpdated)
  EVT_BUTTON(wxID_OK, CsvImportDlg::OnOkClick)
wxEND_EVENT_TABLE()
// clang-format on

namespace {
// These headings also serve as keys: updateFieldList passes them to setControl to name the cell,
// so the column definitions and the rows must use the same text.
constexpr const char* csv_type_column = "Assigned Type";
constexpr const char* csv_field_column = "CSV Field";
} // namespace

CsvImportDlg::CsvImportDlg() { Init(); }

// The wxDialog base is default-constructed so that the extra style can be set before Create makes
// the window. The path must be stored before CreateControls, which already reads the sample. The
// size passed in holds only until SetClientSize replaces it with the finished sizer's minimum.
CsvImportDlg::CsvImportDlg(const wxString& path, wxWindow* parent, const wxString& caption, const wxSize& size) {
  Init();
  path_ = path;
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  CreateControls();
  SetMinClientSize(GetSizer()->GetMinSize());
  SetClientSize(GetSizer()->GetMinSize());
  Centre(wxBOTH);
  bind_help_topic(*this, HelpTopic::OpeningAndImporting);
}

void CsvImportDlg::Init() {
  fieldList = nullptr;
  headersCheck = nullptr;
  beginLineSpin = nullptr;
  commaRadio = tabRadio = spaceRadio = nullptr;
  scheduleCheck = nullptr;
  workdayHoursSpin = workdaysPerWeekSpin = workdaysPerYearSpin = nullptr;
  // Zero means that no sample is held and makes the next updateFieldList read the file.
  sampleCount_ = 0;
  sample_.clear();
  // The begin line to return to when the header box is cleared. CreateControls shows 2 instead,
  // because that box starts ticked.
  rememberedBeginLine_ = 1;
  workdaysPerYearChanged_ = false;
  columns_.clear();
  labels_.clear();
  rowTargets_.clear();
}

// Row numbers follow the order of csv_import_fields from 0, and rowTargets_ turns such a number
// back into its target when a choice changes. This must run before updateFieldList, which makes
// one row per entry of rowTargets_.
void CsvImportDlg::initAssignedTypes() {
  unsigned row = 0;
  for (const CsvImportField& field : csv_import_fields) {
    labels_.emplace(static_cast<std::int32_t>(field.target), field.label);
    rowTargets_.emplace(row++, static_cast<std::int32_t>(field.target));
  }
}

void CsvImportDlg::CreateControls() {
  const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
  const int border = du(3, 3).x;

  auto* main = new wxBoxSizer(wxVERTICAL);
  SetSizer(main);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  main->Add(row, 1, wxEXPAND | wxALL, border);

  fieldList = new FieldListCtrl(this, fieldListId, wxDefaultPosition, du(200, 185));
  row->Add(fieldList, 1, wxEXPAND | wxALL, border);

  auto* side = new wxBoxSizer(wxVERTICAL);
  row->Add(side, 0, wxEXPAND | wxALL, border);

  auto* options = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Options"), wxVERTICAL);
  side->Add(options, 0, wxEXPAND | wxALL, border);
  wxWindow* options_box = options->GetStaticBox();
  headersCheck = new wxCheckBox(options_box, headersId, "File includes column headers");
  headersCheck->SetValue(true);
  options->Add(headersCheck, 0, wxALL, border);
  auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
  options->Add(grid, 0, wxEXPAND | wxALL, border);
  grid->Add(new wxStaticText(options_box, wxID_STATIC, "Begin at line"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  beginLineSpin = new wxSpinCtrl(options_box, beginLineId, "1", wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, 1, 100, 1);
  grid->Add(beginLineSpin, 0, wxALL, border);
  grid->Add(new wxStaticText(options_box, wxID_STATIC, "Text delimiter"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  auto* delimiters = new wxBoxSizer(wxHORIZONTAL);
  grid->Add(delimiters, 0, wxALL, border);
  // wxRB_GROUP starts the group that the next two radio buttons join, so that setting one clears
  // the others. getDelimiter relies on this and takes comma when neither tab nor space is set.
  commaRadio = new wxRadioButton(options_box, commaId, "Comma (,)", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  commaRadio->SetValue(true);
  delimiters->Add(commaRadio, 0, wxALL, border);
  tabRadio = new wxRadioButton(options_box, tabId, "Tab");
  delimiters->Add(tabRadio, 0, wxALL, border);
  spaceRadio = new wxRadioButton(options_box, spaceId, "Space");
  delimiters->Add(spaceRadio, 0, wxALL, border);
  scheduleCheck = new wxCheckBox(options_box, scheduleId, "Schedule immediately after importing");
  scheduleCheck->SetValue(false);
  options->Add(scheduleCheck, 0, wxALL, border);

  auto* units = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Unit Conversion"), wxVERTICAL);
  side->Add(units, 0, wxEXPAND | wxALL, border);
  wxWindow* units_box = units->GetStaticBox();
  auto* unit_grid = new wxFlexGridSizer(2, 0, 0);
  units->Add(unit_grid, 0, wxEXPAND | wxALL, border);
  // One row of the unit grid; control points at the member that receives the new spin control, so
  // that one loop can fill all three members.
  struct SpinRow {
    const char* label;
    int id;
    int value;
    int maximum;
    wxSpinCtrl** control;
  };
  // The starting values agree with each other: 5 days times 52 weeks is 260, the rule that
  // OnWorkdaysPerWeekUpdated applies.
  const SpinRow spins[] = {{"Workday hours", workdayHoursId, 8, 24, &workdayHoursSpin},
                           {"Workdays per week", workdaysPerWeekId, 5, 7, &workdaysPerWeekSpin},
                           {"Workdays per year", workdaysPerYearId, 260, 365, &workdaysPerYearSpin}};
  for (const SpinRow& spin : spins) {
    unit_grid->Add(new wxStaticText(units_box, wxID_STATIC, spin.label), 0,
                   wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, border);
    *spin.control = new wxSpinCtrl(units_box, spin.id, wxString::Format("%d", spin.value), wxDefaultPosition,
                                   wxDefaultSize, wxSP_ARROW_KEYS, 0, spin.maximum, spin.value);
    unit_grid->Add(*spin.control, 0, wxALL, border);
  }

  auto* buttons = new wxStdDialogButtonSizer;
  auto* import = new wxButton(this, wxID_OK, "&Import");
  import->SetDefault();
  buttons->AddButton(import);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  main->Add(buttons, 0, wxEXPAND | wxALL, border);

  // The labels and the column definitions must exist before updateFieldList, called at the end,
  // adds the rows.
  initAssignedTypes();
  fieldList->setColumnDefinitions(
      {FieldListCtrl::ColumnDefinition(csv_type_column), FieldListCtrl::ColumnDefinition(csv_field_column)});
  beginLineSpin->SetValue(2);
  for (wxRadioButton* radio : {commaRadio, tabRadio, spaceRadio}) {
    radio->Bind(wxEVT_RADIOBUTTON, &CsvImportDlg::OnDelimiterSelected, this);
  }
  updateFieldList();
}

// Rebuilds the rows from the sample and reads the file only if sampleCount_ is 0. If the file
// can't be read it returns false and leaves the old rows standing; the count is still 0, so the
// next call tries again.
bool CsvImportDlg::updateFieldList() {
  bool read_now = false;
  if (sampleCount_ == 0) {
    std::optional<std::vector<std::string>> sample = read_csv_sample(path_.utf8_string(), getDelimiter());
    if (!sample) {
      return false;
    }
    sample_ = std::move(*sample);
    sampleCount_ = sample_.size();
    read_now = true;
  }
  const bool headers = headersCheck->GetValue();
  // One list of entries for every row. The rows' lists are drawn by the
  // toolkit's generic combo box, which shows only the entries in view: the
  // native choice builds a widget for each entry, and fourteen choices of a
  // file of thousands of columns (every column an export writes) took minutes
  // to open and seconds to drop down.
  wxArrayString entries;
  entries.reserve(sampleCount_ + 1);
  // Entry 0 means unassigned, so the index of an entry equals the 1-based column number kept in
  // columns_.
  entries.Add("< Not Assigned >");
  for (std::size_t i = 1; i <= sampleCount_; ++i) {
    entries.Add(headers ? wxString::FromUTF8(sample_[i - 1]) : wxString::Format("Field %zu", i));
  }
  // Every row is as wide as "< Not Assigned >" needs, whatever the file's
  // headers; its list drops down as wide as the widest header (within half
  // the display), and its tool tip shows the whole entry chosen.
  wxClientDC dc(fieldList);
  dc.SetFont(fieldList->GetFont());
  const int padding = ConvertDialogToPixels(wxSize(8, 0)).x;
  const int shown_width = dc.GetTextExtent(entries[0]).x + padding;
  int widest = 0;
  for (const wxString& entry : entries) {
    widest = std::max(widest, dc.GetTextExtent(entry).x);
  }
  // The list gets room for the widest entry, padding and a scroll bar, capped at half the display:
  // on a 1920 px display an entry of 1500 px gives a list of 960 px. The inner max keeps that cap
  // from falling below the closed box's text width.
  const int popup_width = std::min(widest + padding + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X),
                                   std::max(wxGetDisplaySize().x / 2, shown_width));
  fieldList->Freeze();
  fieldList->clearRows();
  for (const auto& [row_index, target] : rowTargets_) {
    FieldListCtrl::Row& list_row = fieldList->addRow();
    list_row.setControl(csv_type_column, new wxStaticText(fieldList, wxID_STATIC, labels_.at(target)));
    const int choice_id = firstFieldChoiceId + static_cast<int>(row_index);
    auto* choice = new wxOwnerDrawnComboBox(fieldList, choice_id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                            entries, wxCB_READONLY);
    choice->SetMinSize(choice->GetSizeFromTextSize(shown_width));
    choice->SetPopupMinWidth(popup_width);
    // Headers are matched by name only right after a read, so ticking the header box later doesn't
    // overwrite what the user has chosen. A match replaces an earlier assignment of the target;
    // without a match the earlier one stays.
    if (headers && read_now) {
      if (const std::int32_t column = csv_header_column(sample_, labels_.at(target)); column != 0) {
        columns_[target] = column;
      }
    }
    const auto assigned = columns_.find(target);
    const int column = assigned != columns_.end() ? assigned->second : 0;
    // A column the new split lacks shows no entry; the number stays.
    choice->SetSelection(column < static_cast<int>(choice->GetCount()) ? column : wxNOT_FOUND);
    choice->SetToolTip(choice->GetValue());
    list_row.setControl(csv_field_column, choice);
    choice->Bind(wxEVT_COMBOBOX, &CsvImportDlg::OnFieldChoiceSelected, this, choice_id);
  }
  fieldList->Layout();
  fieldList->Thaw();
  fieldList->Refresh();
  return true;
}

// Spreads columns_ over a fixed array indexed by target. Targets without an entry stay 0, which
// means unassigned, and targets outside the array are dropped.
std::array<std::int32_t, csv_target_count> CsvImportDlg::getColumnMapping() const {
  std::array<std::int32_t, csv_target_count> mapping{};
  for (const auto& [target, column] : columns_) {
    if (target >= 0 && static_cast<std::size_t>(target) < mapping.size()) {
      mapping[static_cast<std::size_t>(target)] = column;
    }
  }
  return mapping;
}

std::int32_t CsvImportDlg::getStartLine() const { return csv_start_line(beginLineSpin->GetValue()); }

std::int32_t CsvImportDlg::getDelimiter() const {
  return tabRadio->GetValue() ? 1 : spaceRadio->GetValue() ? 2 : 0;
}

bool CsvImportDlg::hasHeaders() const { return headersCheck->GetValue(); }

bool CsvImportDlg::scheduleAfterImport() const { return scheduleCheck->GetValue(); }

CsvImportOptions CsvImportDlg::getOptions() const {
  CsvImportOptions options;
  options.columns = getColumnMapping();
  options.hasHeaderRow = hasHeaders();
  options.skipLines = getStartLine();
  options.workdayHours = workdayHoursSpin->GetValue();
  options.workdaysPerWeek = workdaysPerWeekSpin->GetValue();
  options.workdaysPerYear = workdaysPerYearSpin->GetValue();
  options.delimiter = getDelimiter();
  return options;
}

// With the box ticked the begin line is raised to at least 2; with it cleared, the line returns to
// rememberedBeginLine_. The rows are rebuilt because their entries change between header texts and
// numbered fields.
void CsvImportDlg::OnHeadersClick(wxCommandEvent& event) {
  beginLineSpin->SetValue(
      csv_begin_line_after_headers(headersCheck->GetValue(), beginLineSpin->GetValue(), rememberedBeginLine_));
  updateFieldList();
  event.Skip();
}

void CsvImportDlg::OnBeginLineUpdated(wxSpinEvent& event) {
  rememberedBeginLine_ = beginLineSpin->GetValue();
  event.Skip();
}

void CsvImportDlg::OnWorkdaysPerWeekUpdated(wxSpinEvent& event) {
  // The year follows the week until the user edits the year: 6 days give 312, and the maximum of 7
  // gives 364, still within the year's limit of 365.
  if (!workdaysPerYearChanged_) {
    workdaysPerYearSpin->SetValue(workdaysPerWeekSpin->GetValue() * 52);
  }
  event.Skip();
}

void CsvImportDlg::OnWorkdaysPerYearUpdated(wxSpinEvent& event) {
  workdaysPerYearChanged_ = true;
  event.Skip();
}

// Skipping the event lets wxDialog's own handling of OK go on and close the dialog.
void CsvImportDlg::OnOkClick(wxCommandEvent& event) { event.Skip(); }

// Setting the count to 0 forces a new read, since another delimiter splits the line into other
// columns.
void CsvImportDlg::OnDelimiterSelected(wxCommandEvent&) {
  sampleCount_ = 0;
  updateFieldList();
}

// Finds the target through the row that holds the control and stores the selected index, which is
// the column number, or 0 for unassigned.
void CsvImportDlg::OnFieldChoiceSelected(wxCommandEvent& event) {
  auto* choice = dynamic_cast<wxOwnerDrawnComboBox*>(event.GetEventObject());
  if (choice != nullptr) {
    const FieldListCtrl::ControlLocation location = fieldList->locateControl(choice);
    const auto target = rowTargets_.find(fieldList->rowIndex(location.rowId));
    if (target != rowTargets_.end()) {
      columns_[target->second] = choice->GetSelection();
    }
    choice->SetToolTip(choice->GetValue());
  }
  event.Skip();
}

} // namespace tvx::ui::wx
