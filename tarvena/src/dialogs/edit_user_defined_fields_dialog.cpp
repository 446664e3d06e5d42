/*
 * Shows the user defined fields of the storepoint behind the active chart as rows of a property
 * grid and writes edits to the selected activities. Each row is named by its field's uuid, which
 * is how a grid event finds the field again. Values come from the selection through
 * syncSelectedActivityControls; an edited row goes through OnPropertyGridChanging and submitValue
 * into a command. The controls exist only after makeControls, and until then rebuilding and
 * syncing return at once. rowsStorepoint_ remembers which storepoint the rows were made for, so
 * that showing another one rebuilds them before values are filled in.
 */
#include "tvx/app/dialogs/edit_user_defined_fields_dialog.hpp"

#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/commands/user_defined_field_commands.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/dialogs/add_user_defined_field_dialog.hpp"
#include "tvx/ui/wx/dialogs/user_defined_field_rules.hpp"
#include "tvx/ui/wx/dialogs/user_defined_value_entry.hpp"

#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/docview.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <fmt/format.h>

#include <exception>

namespace tvx::app {

namespace {

using ui::wx::UdfEntry;

// A number row that takes the unspecified value: the grid checks the range
// of an emptied editor's null value as a number first.
template <class Row>
class UnspecifiableRow final : public Row {
public:
  using Row::Row;
  bool ValidateValue(wxVariant& value, wxPGValidationInfo& info) const override {
    return value.IsNull() || Row::ValidateValue(value, info);
  }
};

// Makes an unattached row, which the caller hands over to the grid with Append. The starting
// values here are placeholders that the next sync replaces. A type outside the listed ones gives
// null, and rebuildFieldProperties then leaves that field without a row.
wxPGProperty* new_field_row(const UserDefinedField& field) {
  const wxString label = wxString::FromUTF8(field.name());
  // Named by uuid: the grid reads a "." in a name as a path.
  const wxString name = wxString::FromUTF8(cached_uuid_to_string(field.uuid()));
  wxPGProperty* row = nullptr;
  switch (field.type()) {
  case UserDefinedType::Text:
    row = new wxStringProperty(label, name, wxEmptyString);
    break;
  case UserDefinedType::Date:
    row = new wxDateProperty(label, name, wxDateTime::Now());
    // wxDP_ALLOWNONE lets the picker itself be blank, so a date can be unspecified like the other
    // values.
    row->SetAttribute(wxPG_DATE_PICKER_STYLE, static_cast<long>(wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE));
    break;
  case UserDefinedType::Duration:
    row = new UnspecifiableRow<wxIntProperty>(label, name, 0);
    break;
  case UserDefinedType::Percent:
  case UserDefinedType::Currency:
  case UserDefinedType::Number:
    row = new UnspecifiableRow<wxFloatProperty>(label, name, 0.0);
    break;
  case UserDefinedType::Boolean:
    row = new wxBoolProperty(label, name, false);
    break;
  }
  if (row == nullptr) {
    return nullptr;
  }
  // An emptied editor then yields a null value instead of a parse error; entry_of_variant turns
  // that null into "no value".
  row->ChangeFlag(wxPG_PROP_AUTO_UNSPECIFIED, true);
  if (field.type() != UserDefinedType::Text && field.type() != UserDefinedType::Date &&
      field.type() != UserDefinedType::Boolean) {
    // The grid's own number validator refuses an empty editor, which is
    // how the user clears a number.
    row->SetValidator(wxTextValidator(wxFILTER_NUMERIC));
  }
  return row;
}

// Gives the value in the variant type that the row made by new_field_row holds. An entry with none
// of the listed alternatives becomes a null variant, which the grid shows as unspecified.
// entry_of_variant goes the other way, so a new alternative has to be added to both.
wxVariant udf_value_to_variant(const UserDefinedValue& value) {
  const UdfEntry entry = ui::wx::udf_entry_of(value);
  if (const auto* text = std::get_if<std::string>(&entry)) {
    return wxVariant(wxString::FromUTF8(*text));
  }
  if (const auto* date = std::get_if<DateTime>(&entry)) {
    return wxVariant(ui::wx::to_wxDateTime(*date));
  }
  if (const auto* whole = std::get_if<std::int64_t>(&entry)) {
    return wxVariant(static_cast<long>(*whole));
  }
  if (const auto* number = std::get_if<double>(&entry)) {
    return wxVariant(*number);
  }
  if (const auto* flag = std::get_if<bool>(&entry)) {
    return wxVariant(*flag);
  }
  return wxVariant();
}

// Reads what the grid reports for an edited row. The variant's own type decides, not the field's
// type, and udf_value_from_entry then brings the two together. A type that is not handled throws,
// which OnPropertyGridChanging answers by refusing the edit.
UdfEntry entry_of_variant(const wxVariant& value) {
  // Tested before the type names, because a null variant matches none of them and would end in the
  // exception below.
  if (value.IsNull()) {
    return std::monostate{};
  }
  const wxString type = value.GetType();
  if (type == wxPG_VARIANT_TYPE_STRING) {
    return value.GetString().utf8_string();
  }
  if (type == wxPG_VARIANT_TYPE_DATETIME) {
    const wxDateTime date = value.GetDateTime();
    return date.IsValid() ? ui::wx::to_ptime(date) : DateTime();
  }
  if (type == wxPG_VARIANT_TYPE_LONG) {
    return static_cast<std::int64_t>(value.GetLong());
  }
  // wxPropertyGrid may deliver a whole number as a long or, when it is too large for one, as a
  // long long; both end up as the same 64-bit alternative.
  if (type == wxPG_VARIANT_TYPE_LONGLONG) {
    return static_cast<std::int64_t>(value.GetLongLong().GetValue());
  }
  if (type == wxPG_VARIANT_TYPE_DOUBLE) {
    return value.GetDouble();
  }
  if (type == wxPG_VARIANT_TYPE_BOOL) {
    return value.GetBool();
  }
  throw std::invalid_argument("unexpected value type " + type.utf8_string());
}

// Gives an empty text for no activity, the activity's id for one, and a count for more, such as "3
// activities".
wxString pane_header(const ActivitySelection& selection) {
  const std::size_t count = selection.size();
  if (count == 0) {
    return wxString();
  }
  if (count == 1) {
    const Activity* focused = selection.focused();
    // The focused activity need not be a member of the selection, so it is used only if it is;
    // otherwise the sole member is shown. With a size of 1 there is a first member to fall back
    // on.
    const Activity* shown = focused != nullptr && selection.contains(focused) ? focused : selection.firstMember();
    return wxString::FromUTF8(shown->getId());
  }
  return wxString::FromUTF8(fmt::format("{} activities", count));
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(EditUserDefinedFieldsDialog, wxPanel);

// The grid is heard at the changing stage, before the row takes the new value, because that event
// can still be vetoed.
wxBEGIN_EVENT_TABLE(EditUserDefinedFieldsDialog, wxPanel)
  EVT_BUTTON(EditUserDefinedFieldsDialog::clearFieldId, EditUserDefinedFieldsDialog::OnClearFieldClick)
  EVT_BUTTON(EditUserDefinedFieldsDialog::addId, EditUserDefinedFieldsDialog::OnAddClick)
  EVT_BUTTON(EditUserDefinedFieldsDialog::libraryId, EditUserDefinedFieldsDialog::OnLibraryClick)
  EVT_PG_CHANGING(EditUserDefinedFieldsDialog::gridId, EditUserDefinedFieldsDialog::OnPropertyGridChanging)
wxEND_EVENT_TABLE()

EditUserDefinedFieldsDialog::EditUserDefinedFieldsDialog() = default;

EditUserDefinedFieldsDialog::EditUserDefinedFieldsDialog(CommandContext* view, wxWindow* parent, const wxSize& size) {
  Create(view, parent, size);
}

// Second step after the default constructor, also run by the other constructor. It makes the bare
// panel only; makeControls must follow before anything can be shown.
bool EditUserDefinedFieldsDialog::Create(CommandContext* view, wxWindow* parent, const wxSize& size) {
  view_ = view;
  // Keeps command events such as the button clicks from travelling on to the parent windows.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  // A child pane: the top-level window bits mean nothing on a panel.
  if (!wxPanel::Create(parent, paneId, wxDefaultPosition, size, wxTAB_TRAVERSAL, wxASCII_STR("panel"))) {
    return false;
  }
  // The pane starts hidden and most runs never show it: its controls are
  // made before it first shows, and nothing is synced until then.
  return true;
}

// May be called repeatedly: a grid that exists marks the controls as made. Without the early
// return a second call would add a second set of children to the panel.
void EditUserDefinedFieldsDialog::makeControls() {
  if (grid != nullptr) {
    return;
  }
  CreateControls();
  GetSizer()->SetSizeHints(this);
}

// Builds the header, the grid and the button line, then fills them from the current chart. Called
// through makeControls, so that it runs once.
void EditUserDefinedFieldsDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  header = new wxStaticText(this, wxID_STATIC, wxEmptyString);
  top->Add(header, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(3));
  grid = new wxPropertyGrid(this, gridId, wxDefaultPosition, FromDIP(wxSize(133, 62)),
                            static_cast<long>(wxBORDER_NONE) | wxPG_HIDE_MARGIN | wxPG_BOLD_MODIFIED);
  top->Add(grid, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(3));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxEXPAND | wxALL, 0);
  clearFieldButton = new wxButton(this, clearFieldId, "Clear Field", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  clearFieldButton->SetToolTip("Erase the value of the selected field leaving it unspecified");
  buttons->Add(clearFieldButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(3));
  // A stretching spacer: it takes the free width, which leaves Clear Field at the left and the
  // other two buttons at the right.
  buttons->Add(FromDIP(3), FromDIP(3), 1, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(3));
  addButton = new wxButton(this, addId, "Add", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  addButton->SetToolTip("Add a new field");
  buttons->Add(addButton, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, FromDIP(3));
  libraryButton = new wxButton(this, libraryId, "Library...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  libraryButton->SetToolTip("Access the User Defined Fields library");
  buttons->Add(libraryButton, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, FromDIP(3));

  header->SetFont(header->GetFont().Bold());
  // The rows have to exist before the values are synced, because the sync looks each row up by its
  // name.
  rebuildFieldProperties();
  syncSelectedActivityControls();
}

// Walks from the view to its active chart, the chart's layout and the layout's storepoint, and
// gives null as soon as one step is missing. It is asked anew by each handler, since the active
// chart can change between two events.
Storepoint* EditUserDefinedFieldsDialog::shownStorepoint() const {
  LayoutViewWindow* window = view_ != nullptr ? view_->activeChart() : nullptr;
  tvx::Layout* layout = window != nullptr ? window->layout() : nullptr;
  return layout != nullptr ? layout->getStorepoint() : nullptr;
}

// Returns uuids and not pointers because the edit is submitted later, when an activity may be
// gone. The list is empty without an active chart.
std::vector<boost::uuids::uuid> EditUserDefinedFieldsDialog::selectedActivities() const {
  std::vector<boost::uuids::uuid> uuids;
  LayoutViewWindow* window = view_ != nullptr ? view_->activeChart() : nullptr;
  if (window == nullptr) {
    return uuids;
  }
  const std::vector<Activity*> members = window->selection().orderedMembers();
  uuids.reserve(members.size());
  for (const Activity* member : members) {
    uuids.push_back(member->getUuid());
  }
  return uuids;
}

// Throws all rows away and makes one per field, in the order of fields_by_name. The rows hold no
// activity values afterwards, so a sync has to follow.
void EditUserDefinedFieldsDialog::rebuildFieldProperties() {
  if (grid == nullptr) {
    return;
  }
  grid->Clear();
  const Storepoint* storepoint = shownStorepoint();
  // Recorded even when there is no storepoint, as the nil uuid, so that the next real storepoint
  // counts as a different one and gets its rows built.
  rowsStorepoint_ = storepoint != nullptr ? storepoint->getUuid() : boost::uuids::uuid{};
  if (storepoint == nullptr) {
    return;
  }
  for (const UserDefinedField* field : ui::wx::fields_by_name(storepoint->userDefinedFields())) {
    if (wxPGProperty* row = new_field_row(*field)) {
      grid->Append(row);
    }
  }
}

// Picks the selection of the active chart. Without a chart the header is emptied and the grid
// disabled; its rows stay as they are.
void EditUserDefinedFieldsDialog::syncSelectedActivityControls() {
  if (grid == nullptr) {
    return;
  }
  LayoutViewWindow* window = view_ != nullptr ? view_->activeChart() : nullptr;
  if (window == nullptr) {
    header->SetLabelText(wxString());
    grid->Enable(false);
    return;
  }
  syncSelectedActivityControls(window->selection());
}

// Refills the rows with what the given selection has in common. The selection is passed in, while
// the fields come from the storepoint shown now.
void EditUserDefinedFieldsDialog::syncSelectedActivityControls(const ActivitySelection& selection) {
  if (grid == nullptr) {
    return;
  }
  header->SetLabelText(pane_header(selection));
  grid->Enable(!selection.empty());
  const Storepoint* storepoint = shownStorepoint();
  if (storepoint == nullptr) {
    return;
  }
  // Only a change of storepoint is noticed here. Fields added to or removed from the same
  // storepoint need a call of rebuildFieldProperties, or a new field has no row and ends in the
  // log below.
  if (storepoint->getUuid() != rowsStorepoint_) {
    rebuildFieldProperties();
  }
  const std::vector<const UserDefinedField*> fields = ui::wx::fields_by_name(storepoint->userDefinedFields());
  // Runs parallel to fields: shared[i] belongs to fields[i]. An empty optional means there is no
  // common value to show, and the row becomes unspecified.
  const std::vector<std::optional<UserDefinedValue>> shared = ui::wx::shared_udf_values(selection, fields);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    wxPGProperty* row = grid->GetPropertyByName(wxString::FromUTF8(cached_uuid_to_string(fields[i]->uuid())));
    if (row == nullptr) {
      TVX_LOG_INFO("Property for user defined field grid null for '{}'", fields[i]->name());
      TVX_LOG_ERROR("Property for user defined field grid null");
      continue;
    }
    if (shared[i]) {
      row->SetValue(udf_value_to_variant(*shared[i]));
    } else {
      row->SetValueToUnspecified();
    }
    // The grid draws modified rows in bold. Values filled in from the activities are not pending
    // edits, so the mark left by an earlier edit is cleared too.
    row->SetModifiedStatus(false);
  }
  grid->RefreshGrid();
}

// Checks and converts the value while the grid is still deciding about it, then queues the
// command. The new value is taken from the event, as the row still holds the old one at this
// point.
void EditUserDefinedFieldsDialog::OnPropertyGridChanging(wxPropertyGridEvent& event) {
  const Storepoint* storepoint = shownStorepoint();
  const wxPGProperty* row = event.GetProperty();
  if (storepoint == nullptr || row == nullptr || view_ == nullptr || view_->project() == nullptr) {
    return;
  }
  const std::optional<boost::uuids::uuid> field_uuid = uuid_from_string(row->GetName().utf8_string());
  const auto field = field_uuid ? storepoint->userDefinedFields().find(*field_uuid)
                                : storepoint->userDefinedFields().end();
  if (field == storepoint->userDefinedFields().end()) {
    return;
  }
  try {
    std::optional<UserDefinedValue> value =
        ui::wx::udf_value_from_entry(field->second.type(), entry_of_variant(event.GetValue()),
                                     view_->project()->baseUnit());
    // The activities are fixed now and not when the queued call runs, so a selection changed in
    // between does not redirect the value.
    std::vector<boost::uuids::uuid> activities = selectedActivities();
    if (activities.empty()) {
      return;
    }
    // Submitted once the grid has finished with its event: the command's
    // update refills (and a library command rebuilds) this very grid.
    const boost::uuids::uuid storepoint_uuid = storepoint->getUuid();
    // Only uuids go into the queued call. The storepoint and field found here could have been
    // removed by the time it runs, and submitValue looks them up again.
    const boost::uuids::uuid field_id = *field_uuid;
    CallAfter([this, storepoint_uuid, field_id, activities = std::move(activities), value = std::move(value)] {
      submitValue(storepoint_uuid, field_id, activities, value);
    });
  } catch (const std::exception& error) {
    TVX_LOG_WARN("The value entered for '{}' was refused: {}", field->second.name(), error.what());
    // The row goes back to its value, without the grid's own error box.
    event.SetValidationFailureBehavior(wxPG_VFB_BEEP);
    // Without the veto the row would keep a value that was never submitted.
    event.Veto();
  }
}

// Shared by grid edits and Clear Field. A value is set on the activities; an empty optional takes
// the field's value away from them.
void EditUserDefinedFieldsDialog::submitValue(const boost::uuids::uuid& storepoint_uuid,
                                              const boost::uuids::uuid& field,
                                              const std::vector<boost::uuids::uuid>& activities,
                                              const std::optional<UserDefinedValue>& value) {
  Project* project = view_ != nullptr ? view_->project() : nullptr;
  Storepoint* storepoint = project != nullptr ? project->getStorepoint(storepoint_uuid) : nullptr;
  // The call may arrive after the storepoint or the field has been removed, and is then dropped
  // silently.
  if (storepoint == nullptr || !storepoint->containsUserDefinedField(field)) {
    return;
  }
  std::vector<const Activity*> found;
  found.reserve(activities.size());
  // Activities that no longer exist are skipped and the rest still get the value: of three uuids
  // with one deleted, two are changed. If none is left, no command is made.
  for (const boost::uuids::uuid& uuid : activities) {
    if (const Activity* activity = storepoint->findActivity(uuid)) {
      found.push_back(activity);
    }
  }
  if (found.empty()) {
    return;
  }
  if (value) {
    submit(new ActivityUDFManipCommand(found, field, *value, view_));
  } else {
    submit(new ActivityUDFManipCommand(found, field, view_));
  }
}

// Clears the field of the grid's selected row for the selected activities. It submits directly,
// since a button click is not inside one of the grid's own events.
void EditUserDefinedFieldsDialog::OnClearFieldClick(wxCommandEvent&) {
  const wxPGProperty* row = grid->GetSelection();
  const Storepoint* storepoint = shownStorepoint();
  if (row == nullptr || storepoint == nullptr) {
    return;
  }
  const std::optional<boost::uuids::uuid> field = uuid_from_string(row->GetName().utf8_string());
  if (!field || !storepoint->containsUserDefinedField(*field)) {
    return;
  }
  submitValue(storepoint->getUuid(), *field, selectedActivities(), std::nullopt);
}

// Asks for a name and a type and adds the field to the library of the shown storepoint. A refused
// name ends the attempt, and the dialog is not opened again.
void EditUserDefinedFieldsDialog::OnAddClick(wxCommandEvent&) {
  ui::wx::AddUserDefinedFieldDialog dialog(this, "Add User Defined Field", wxSize(267, 185));
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  // Asked for after the dialog has closed, so that no storepoint pointer is held while the modal
  // loop runs.
  const Storepoint* storepoint = shownStorepoint();
  if (storepoint == nullptr) {
    return;
  }
  // Trimmed before both checks, so a name of blanks counts as empty, and the name is stored in its
  // trimmed form.
  const std::string name = ui::wx::trimmed_field_name(dialog.nameText->GetValue().utf8_string());
  if (name.empty()) {
    refuse(ui::wx::udf_empty_name_text);
    return;
  }
  const std::optional<UserDefinedType> type = user_defined_type_from_string(dialog.typeLabel().utf8_string());
  if (!type) {
    TVX_LOG_ERROR("Could not create user defined type from string");
    return;
  }
  if (const auto refusal = ui::wx::new_field_name_refusal(storepoint->userDefinedFields(), name)) {
    refuse(*refusal);
    return;
  }
  submit(new UdfLibraryAddCommand(UserDefinedField(name, *type, generate_uuid()), view_, *storepoint));
}

// The dialog is a callable held by the view and may be unset, in which case the button does
// nothing.
void EditUserDefinedFieldsDialog::OnLibraryClick(wxCommandEvent&) {
  const Storepoint* storepoint = shownStorepoint();
  if (storepoint == nullptr || view_ == nullptr || !view_->dialogs().userDefinedFields) {
    return;
  }
  // The same dialog as the Info menu's: nothing comes back unless the
  // library changed.
  if (std::optional<UserDefinedFieldLibrary> library = view_->dialogs().userDefinedFields(this, *storepoint)) {
    submit(new UdfLibraryManipCommand(std::move(*library), view_, *storepoint));
  }
}

// Takes ownership of the command at once: it is deleted here if there is no view, and otherwise
// passed on in a unique_ptr. Callers must not touch it afterwards. The result is false when
// nothing was submitted.
bool EditUserDefinedFieldsDialog::submit(wxCommand* command) {
  if (view_ == nullptr) {
    delete command;
    return false;
  }
  return view_->submit(std::unique_ptr<wxCommand>(command));
}

void EditUserDefinedFieldsDialog::refuse(std::string_view text) {
  // The length is passed along because a string_view need not end in a null character.
  wxMessageBox(wxString::FromUTF8(text.data(), text.size()), "Message", wxOK | wxCENTRE, wxGetTopLevelParent(this));
}

} // namespace tvx::app
