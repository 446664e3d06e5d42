/*
 * Collects the settings of an SDEF export: four header texts, a mapping from SDEF code fields to
 * activity codes, and five compatibility switches. The constructors only store the project and
 * layout; Create then builds the controls, loads the project's saved settings and fills the
 * mapping list. Add and Remove edit mapping_, a working copy, and refreshMappings rebuilds the
 * list and both choices from it. The text events keep the hint beside each header box up to date.
 * OK insists on all four texts and then writes everything to the project in one step, so
 * cancelling leaves the project as it was.
 */
#include "tvx/ui/wx/dialogs/export_sdef_dialog.hpp"

#include "tvx/convert/project_file/sdef_code_field_names.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"
#include "tvx/ui/wx/dialogs/sdef_export_rules.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

namespace tvx::ui::wx {
namespace {

// Entry i here, entry i of sdef_switch_members and switchChecks[i] are the same switch, so a new
// switch goes into both arrays at the same position.
constexpr std::array<const char*, 5> sdef_switch_labels{
    "Allow holiday dates without year", "Allow alphanumeric calendar codes", "Allow alphanumeric activity ids",
    "Allow negative relationship lag", "Allow extended constraint types"};

// Pointers to members let loadSettings and OnOkClick copy the switches in a loop. Index 3, for
// example, pairs the label about negative lag with negative_lag.
constexpr std::array<bool SdefExportSettings::*, 5> sdef_switch_members{
    &SdefExportSettings::yearless_holidays, &SdefExportSettings::alphanumeric_calendar_codes,
    &SdefExportSettings::alphanumeric_activity_ids, &SdefExportSettings::negative_lag,
    &SdefExportSettings::extended_constraint_types};

// Has to match both the cells in CreateControls and the numeric values of SdefHeaderField:
// loadSettings fills the boxes by enum value, while OnOkClick saves them by position in this
// array.
constexpr std::array<std::string SdefExportSettings::*, 4> sdef_header_members{
    &SdefExportSettings::project_name, &SdefExportSettings::project_identifier, &SdefExportSettings::contract_number,
    &SdefExportSettings::contractor_name};

// The order OK checks the texts in, with its messages.
struct SdefRequiredText {
  SdefHeaderField field;
  const char* message;
};
// The order differs from the one on screen. With all four boxes empty, the message asks for the
// Project Identifier, although Project name comes first on the form. Each entry names its field,
// so reordering changes only which message comes first.
constexpr std::array<SdefRequiredText, 4> sdef_required_texts{{
    {SdefHeaderField::ProjectIdentifier, "SDEF export requires that a Project Identifier is specified"},
    {SdefHeaderField::ProjectName, "SDEF export requires that a Project Name is specified"},
    {SdefHeaderField::ContractorName, "SDEF export requires that a Contractor Name is specified"},
    {SdefHeaderField::ContractNumber, "SDEF export requires that a Contract Number is specified"},
}};

// The length is passed along because a string_view need not end in a zero byte.
wxString sdef_dialog_text(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ExportSdefDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ExportSdefDialog, wxDialog)
  EVT_TEXT(ExportSdefDialog::projectNameId, ExportSdefDialog::OnProjectNameTextUpdated)
  EVT_TEXT(ExportSdefDialog::projectIdentifierId, ExportSdefDialog::OnProjectIdentifierTextUpdated)
  EVT_TEXT(ExportSdefDialog::contractNumberId, ExportSdefDialog::OnContractNumberTextUpdated)
  EVT_TEXT(ExportSdefDialog::contractorNameId, ExportSdefDialog::OnContractorNameTextUpdated)
  EVT_LIST_ITEM_SELECTED(ExportSdefDialog::mappingListId, ExportSdefDialog::OnMappingListSelected)
  EVT_LIST_ITEM_DESELECTED(ExportSdefDialog::mappingListId, ExportSdefDialog::OnMappingListDeselected)
  EVT_CHOICE(ExportSdefDialog::sdefFieldChoiceId, ExportSdefDialog::OnSdefFieldChoiceSelected)
  EVT_CHOICE(ExportSdefDialog::activityCodeChoiceId, ExportSdefDialog::OnActivityCodeChoiceSelected)
  EVT_BUTTON(ExportSdefDialog::addId, ExportSdefDialog::OnAddClick)
  EVT_BUTTON(ExportSdefDialog::removeId, ExportSdefDialog::OnRemoveClick)
  EVT_BUTTON(wxID_OK, ExportSdefDialog::OnOkClick)
wxEND_EVENT_TABLE()
// clang-format on

ExportSdefDialog::ExportSdefDialog() { Init(); }

ExportSdefDialog::ExportSdefDialog(Project* project, tvx::Layout* layout) : project_(project), layout_(layout) { Init(); }

ExportSdefDialog::~ExportSdefDialog() = default;

// Both constructors run this, so each control pointer is null, not indeterminate, until Create
// makes the windows.
void ExportSdefDialog::Init() {
  headerTexts.fill(nullptr);
  hintLabels.fill(nullptr);
  headerSizers.fill(nullptr);
  mappingList = nullptr;
  sdefFieldChoice = nullptr;
  activityCodeChoice = nullptr;
  addButton = nullptr;
  removeButton = nullptr;
  switchChecks.fill(nullptr);
}

// Null without a layout, and possibly with one, so callers check the result. The dialog then still
// opens, but offers no activity codes.
const Storepoint* ExportSdefDialog::storepoint() const {
  return layout_ != nullptr ? layout_->getStorepoint() : nullptr;
}

bool ExportSdefDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, caption, pos, size, style);
  // Must come before the next lines: it installs the sizer they dereference and fills hintLabels,
  // whose first entry supplies the colours.
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  // A muted hint colour halfway between the label's text and background.
  const wxColour fore = hintLabels[0]->GetForegroundColour();
  const wxColour back = hintLabels[0]->GetBackgroundColour();
  // Black text on a background of 240 gives 120 in each channel. The sums are computed as int, so
  // two bytes do not overflow. Taking both colours from the label keeps the hint muted on dark
  // themes as well.
  const wxColour hint((fore.Red() + back.Red()) / 2, (fore.Green() + back.Green()) / 2,
                      (fore.Blue() + back.Blue()) / 2, 255);
  for (wxStaticText* label : hintLabels) {
    label->SetForegroundColour(hint);
  }
  Layout();
  // The columns must exist before refreshMappings writes to them by number. Column 0 is also what
  // OnRemoveClick reads to find the field.
  mappingList->InsertColumn(0, "SDEF Code Field");
  mappingList->InsertColumn(1, "Activity Code");
  mappingList->InsertColumn(2, "Max Length");
  mappingList->InsertColumn(3, "Warnings");
  loadSettings();
  if (project_ != nullptr) {
    // A copy, so Add and Remove do not touch the project before OK.
    mapping_ = std::as_const(*project_).sdefExportSettings().code_mapping;
  }
  refreshMappings();
  // Laid out again because loading the texts may have changed or hidden hints since the first
  // Layout.
  Layout();
  return true;
}

void ExportSdefDialog::CreateControls() {
  const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
  const int border = du(3, 3).x;

  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* header = new wxGridBagSizer(0, 0);
  header->SetEmptyCellSize(du(7, 4));
  top->Add(header, 0, wxEXPAND | wxALL, border);
  // Row and column place the label; the text box goes one column to its right and covers span
  // columns. Contractor name has its label in column 0 and its box in columns 1 to 3.
  struct HeaderCell {
    const char* label;
    int id;
    int row;
    int column;
    int span;
    int width; // dialog units; 0 the default width
    int maximum;
  };
  // Entry i becomes headerTexts[i], so the order follows SdefHeaderField. The limits 48 and 36
  // appear again in loadSettings, where they cut the default name and contractor; change them
  // together.
  constexpr std::array<HeaderCell, 4> cells{{{"Project name", projectNameId, 0, 0, 3, 0, 48},
                                             {"Project identifier", projectIdentifierId, 1, 0, 1, 30, 4},
                                             {"Contract number", contractNumberId, 1, 2, 1, 33, 6},
                                             {"Contractor name", contractorNameId, 2, 0, 3, 0, 36}}};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const HeaderCell& cell = cells[i];
    header->Add(new wxStaticText(this, wxID_STATIC, cell.label), wxGBPosition(cell.row, cell.column), wxGBSpan(1, 1),
                wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, border);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Kept so that updateHint can lay out this one row when its hint changes.
    headerSizers[i] = row;
    const wxSize text_size = cell.width > 0 ? wxSize(du(cell.width, 0).x, -1) : wxDefaultSize;
    headerTexts[i] = new wxTextCtrl(this, cell.id, wxEmptyString, wxDefaultPosition, text_size);
    headerTexts[i]->SetMaxLength(static_cast<unsigned long>(cell.maximum));
    row->Add(headerTexts[i], 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    hintLabels[i] = new wxStaticText(this, wxID_STATIC, "required");
    row->Add(hintLabels[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    header->Add(row, wxGBPosition(cell.row, cell.column + 1), wxGBSpan(1, cell.span), wxEXPAND, 0);
  }
  // Columns 1 and 3 hold the text boxes, so extra width goes to them and the label columns keep
  // theirs.
  header->AddGrowableCol(1);
  header->AddGrowableCol(3);

  auto* mapping = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Activity code mapping"), wxVERTICAL);
  top->Add(mapping, 1, wxEXPAND | wxALL, border);
  // The group's controls are children of the static box. Their command events still travel up to
  // the dialog, where the event table handles them.
  wxWindow* box = mapping->GetStaticBox();
  mappingList = new wxListView(box, mappingListId, wxDefaultPosition, du(400, 62), wxLC_REPORT);
  mapping->Add(mappingList, 1, wxEXPAND | wxALL, border);
  auto* buttons_row = new wxBoxSizer(wxHORIZONTAL);
  mapping->Add(buttons_row, 0, wxEXPAND | wxALL, border);
  sdefFieldChoice = new wxChoice(box, sdefFieldChoiceId);
  buttons_row->Add(sdefFieldChoice, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
  activityCodeChoice = new wxChoice(box, activityCodeChoiceId);
  buttons_row->Add(activityCodeChoice, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
  addButton = new wxButton(box, addId, "Add");
  buttons_row->Add(addButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  buttons_row->AddStretchSpacer();
  removeButton = new wxButton(box, removeId, "Remove");
  buttons_row->Add(removeButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

  auto* compatibility = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Compatibility"), wxVERTICAL);
  top->Add(compatibility, 0, wxEXPAND | wxALL, border);
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  compatibility->Add(grid, 0, wxEXPAND | wxALL, border);
  for (std::size_t i = 0; i < switchChecks.size(); ++i) {
    switchChecks[i] = new wxCheckBox(compatibility->GetStaticBox(), firstSwitchId + static_cast<int>(i),
                                     sdef_switch_labels[i]);
    // This is the state that remains when there is no project to load from.
    switchChecks[i]->SetValue(true);
    grid->Add(switchChecks[i], 0, wxALL, border);
  }

  top->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, border);
}

void ExportSdefDialog::loadSettings() {
  if (project_ == nullptr) {
    return;
  }
  const Project& project = *project_;
  const SdefExportSettings& settings = project.sdefExportSettings();
  // An empty saved name counts as not set and falls back on the project title, cut to the limit of
  // the box. OK refuses an empty name, so saving from here does not store one. The contractor
  // falls back on the author in the same way.
  const std::string name = settings.project_name.empty() ? sdef_cut_utf8(project.title(), 48) : settings.project_name;
  const std::string contractor = settings.contractor_name.empty()
                                     ? sdef_cut_utf8(project.properties().author, 36)
                                     : settings.contractor_name;
  const auto index = [](SdefHeaderField field) { return static_cast<std::size_t>(field); };
  // SetValue raises a text event, so each of these four calls also refreshes the hint of its box
  // through the handlers.
  headerTexts[index(SdefHeaderField::ProjectName)]->SetValue(sdef_dialog_text(name));
  headerTexts[index(SdefHeaderField::ContractorName)]->SetValue(sdef_dialog_text(contractor));
  headerTexts[index(SdefHeaderField::ProjectIdentifier)]->SetValue(sdef_dialog_text(settings.project_identifier));
  headerTexts[index(SdefHeaderField::ContractNumber)]->SetValue(sdef_dialog_text(settings.contract_number));
  for (std::size_t i = 0; i < switchChecks.size(); ++i) {
    switchChecks[i]->SetValue(settings.*sdef_switch_members[i]);
  }
}

// The field number serves as array index and as SdefHeaderField value alike. The hint depends on
// the length of the text, not on its content.
void ExportSdefDialog::updateHint(std::size_t field) {
  const std::optional<std::string> hint =
      sdef_header_hint(static_cast<SdefHeaderField>(field), headerTexts[field]->GetValue().length());
  if (hint) {
    hintLabels[field]->SetLabel(sdef_dialog_text(*hint));
  }
  // Without a hint the label keeps its old text and is merely hidden.
  hintLabels[field]->Show(hint.has_value());
  // Showing or hiding a window does not move its neighbours. This lets the text box take over the
  // room of a hidden hint, or give it back.
  headerSizers[field]->Layout();
}

void ExportSdefDialog::OnProjectNameTextUpdated(wxCommandEvent&) {
  updateHint(static_cast<std::size_t>(SdefHeaderField::ProjectName));
}
void ExportSdefDialog::OnProjectIdentifierTextUpdated(wxCommandEvent&) {
  updateHint(static_cast<std::size_t>(SdefHeaderField::ProjectIdentifier));
}
void ExportSdefDialog::OnContractNumberTextUpdated(wxCommandEvent&) {
  updateHint(static_cast<std::size_t>(SdefHeaderField::ContractNumber));
}
void ExportSdefDialog::OnContractorNameTextUpdated(wxCommandEvent&) {
  updateHint(static_cast<std::size_t>(SdefHeaderField::ContractorName));
}

// Rebuilds the list and both choices from mapping_, which is the only record of the mapping while
// the dialog is open. Selections are lost on the way, so both buttons are updated at the end.
void ExportSdefDialog::refreshMappings() {
  const Storepoint* source = storepoint();
  // Holds back repainting while the rows are replaced. Each Freeze needs its Thaw, so a return
  // added in between would leave the list frozen.
  mappingList->Freeze();
  mappingList->DeleteAllItems();
  long row = 0;
  for (const auto& [field, code_uuid] : mapping_) {
    // The mapping holds uuids, so the code is searched for in the storepoint to get its name and
    // warnings. It stays null without a storepoint or a match.
    const ActivityCode* code = nullptr;
    if (source != nullptr) {
      for (const ActivityCode& candidate : source->activityCodes()) {
        if (candidate.uuid() == code_uuid) {
          code = &candidate;
          break;
        }
      }
    }
    // A code missing from the library shows an empty name and stays mapped.
    mappingList->InsertItem(row, sdef_dialog_text(sdef_code_field_name(field)));
    mappingList->SetItem(row, 1, code != nullptr ? sdef_dialog_text(code->name()) : wxString());
    mappingList->SetItem(row, 2, wxString::Format("%d", sdef_code_field_width(field)));
    mappingList->SetItem(row, 3, code != nullptr ? sdef_dialog_text(sdef_mapping_warnings(*code, field)) : wxString());
    ++row;
  }
  // Every column fits its header as well as its rows: sized to its rows
  // alone, the warnings column of a mapping without warnings (and of an
  // empty one) cut its header to "Wa".
  for (int column = 0; column < mappingList->GetColumnCount(); ++column) {
    mappingList->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
  }
  mappingList->Thaw();

  sdefFieldChoice->Clear();
  // Takes the enum to run from 0 to FeatureOfWork without gaps. A field added after FeatureOfWork
  // would not be offered until this bound moves.
  for (int value = 0; value <= static_cast<int>(SdefCodeField::FeatureOfWork); ++value) {
    const auto field = static_cast<SdefCodeField>(value);
    // Mapped fields are left out, so a field can be given only one code. The activity codes below
    // are all listed, so one code can serve several fields.
    if (!mapping_.contains(field)) {
      sdefFieldChoice->Append(sdef_dialog_text(sdef_code_field_name(field)));
    }
  }
  activityCodeChoice->Clear();
  if (source != nullptr) {
    for (const ActivityCode& code : source->activityCodes()) {
      activityCodeChoice->Append(sdef_dialog_text(code.name()));
    }
  }
  // Refilling the controls from code raises no choice events, so the buttons would otherwise keep
  // the state they had for the old selections.
  updateAddButton();
  updateRemoveButton();
}

void ExportSdefDialog::updateAddButton() {
  addButton->Enable(sdefFieldChoice->GetSelection() != wxNOT_FOUND &&
                    activityCodeChoice->GetSelection() != wxNOT_FOUND);
}

// GetFirstSelected returns -1 when no row is selected.
void ExportSdefDialog::updateRemoveButton() { removeButton->Enable(mappingList->GetFirstSelected() != -1); }

void ExportSdefDialog::OnMappingListSelected(wxListEvent&) { updateRemoveButton(); }
void ExportSdefDialog::OnMappingListDeselected(wxListEvent&) { updateRemoveButton(); }
void ExportSdefDialog::OnSdefFieldChoiceSelected(wxCommandEvent&) { updateAddButton(); }
void ExportSdefDialog::OnActivityCodeChoiceSelected(wxCommandEvent&) { updateAddButton(); }

void ExportSdefDialog::OnAddClick(wxCommandEvent&) {
  const Storepoint* source = storepoint();
  if (source == nullptr || sdefFieldChoice->GetSelection() == wxNOT_FOUND ||
      activityCodeChoice->GetSelection() == wxNOT_FOUND) {
    return;
  }
  // The choice holds names only, so the code is looked up by name to get the uuid that the mapping
  // stores.
  const std::string name = activityCodeChoice->GetStringSelection().utf8_string();
  const ActivityCode* code = nullptr;
  for (const ActivityCode& candidate : source->activityCodes()) {
    if (candidate.name() == name) {
      code = &candidate;
      break;
    }
  }
  if (code == nullptr) {
    return;
  }
  // The field comes back from its displayed name, so sdef_code_field_from_name has to reverse
  // sdef_code_field_name. OnRemoveClick relies on the same round trip.
  const SdefCodeField field = sdef_code_field_from_name(sdefFieldChoice->GetStringSelection().utf8_string());
  // emplace would leave an existing entry unchanged, but the choice offers only fields that are
  // not mapped yet.
  mapping_.emplace(field, code->uuid());
  refreshMappings();
}

void ExportSdefDialog::OnRemoveClick(wxCommandEvent&) {
  // The list allows several selected rows, and one click removes the topmost of them.
  const long row = mappingList->GetFirstSelected();
  if (row == -1) {
    return;
  }
  // The key is read from the row's text, so removal does not depend on list rows and mapping_
  // entries sharing positions.
  const SdefCodeField field = sdef_code_field_from_name(mappingList->GetItemText(row, 0).utf8_string());
  if (mapping_.erase(field) == 0) {
    return;
  }
  refreshMappings();
}

void ExportSdefDialog::OnOkClick(wxCommandEvent& event) {
  for (const SdefRequiredText& required : sdef_required_texts) {
    // Stops at the first empty box, so the user sees one message at a time. Returning without Skip
    // keeps the dialog open.
    if (headerTexts[static_cast<std::size_t>(required.field)]->IsEmpty()) {
      wxMessageBox(required.message, "Message", wxOK | wxCENTRE, nullptr);
      return;
    }
  }
  if (project_ != nullptr) {
    // Starts from the project's current settings, so any member this dialog does not edit keeps
    // its value.
    SdefExportSettings settings = std::as_const(*project_).sdefExportSettings();
    for (std::size_t i = 0; i < headerTexts.size(); ++i) {
      settings.*sdef_header_members[i] = headerTexts[i]->GetValue().utf8_string();
    }
    for (std::size_t i = 0; i < switchChecks.size(); ++i) {
      settings.*sdef_switch_members[i] = switchChecks[i]->GetValue();
    }
    settings.code_mapping = mapping_;
    // The setter is called only for a real difference. A default counts as one: if the saved name
    // was empty and the title was filled in, pressing OK straight away stores that title.
    if (settings != std::as_const(*project_).sdefExportSettings()) {
      project_->setSdefExportSettings(std::move(settings));
    }
  }
  // Lets wxDialog's own handler close the dialog with wxID_OK. This is reached without a project
  // too, in which case nothing is stored.
  event.Skip();
}

} // namespace tvx::ui::wx
