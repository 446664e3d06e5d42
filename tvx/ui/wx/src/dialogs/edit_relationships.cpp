/*
 * Shows relationships as an editable grid and turns the rows back into before-and-after pairs for
 * the caller. Create stores the vector, builds the controls and fills one row per relationship,
 * and each row carries a copy of its Relationship that ties the widgets to the model from then on.
 * Delete and Lag To use that copy to look up the stored relationship before they act. Edits stay
 * in the widgets and deletions gather in deleted_, while OK only checks the rows and lets the
 * dialog close.
 */
#include "tvx/ui/wx/dialogs/edit_relationships.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/relationship/lag_to.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dialogs/find_calendar.hpp"
#include "tvx/ui/wx/widgets/field_list_ctrl.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/gbsizer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <fmt/format.h>

#include <algorithm>

namespace tvx::ui::wx {

namespace {

// These strings are passed as both of a column's leading arguments, and the rows' setControl and
// control calls repeat the same spellings, so a renamed column has to change in all of those
// places.
constexpr const char* edit_relationships_columns[] = {"Predecessor", "Successor", "Type", "Lag", "Driving"};

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(EditRelationships, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(EditRelationships, wxDialog)
  EVT_BUTTON(EditRelationships::deleteId, EditRelationships::onDeleteClick)
  EVT_BUTTON(EditRelationships::lagToId, EditRelationships::onLagToClick)
  EVT_BUTTON(wxID_OK, EditRelationships::onOkClick)
wxEND_EVENT_TABLE()
// clang-format on

EditRelationships::EditRelationships() = default;

EditRelationships::EditRelationships(std::vector<Relationship> relationships, wxWindow* parent,
                                     const wxString& caption) {
  Create(std::move(relationships), parent, caption);
}

bool EditRelationships::Create(std::vector<Relationship> relationships, wxWindow* parent, const wxString& caption) {
  // Stored before any window exists, because createControls ends by filling the rows from this
  // member.
  relationships_ = std::move(relationships);
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, wxDefaultSize,
                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "dialog")) {
    return false;
  }
  // Installs the sizer that the next line dereferences. The rows are filled by then too, so the
  // size hints already count the measured width of the list.
  createControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  return true;
}

EditRelationships::~EditRelationships() {
  // The list's rows go while the dialog is whole.
  DestroyChildren();
}

void EditRelationships::createControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Only the height is set here, in dialog units so that it follows the dialog font. The width
  // waits until setListControl has measured the columns.
  list = new FieldListCtrl(this, listId, wxDefaultPosition, wxSize(-1, ConvertDialogToPixels(wxSize(0, 92)).y),
                           wxTAB_TRAVERSAL | wxBORDER_THEME);
  top->Add(list, 1, wxEXPAND | wxALL, ConvertDialogToPixels(wxSize(3, 0)).x);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  buttons->Add(new wxButton(this, deleteId, "Delete"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  buttons->Add(new wxButton(this, lagToId, "Lag to..."), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK, "&OK");
  buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  buttons->Add(new wxButton(this, wxID_CANCEL, "&Cancel"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  ok->SetDefault();
  top->Add(buttons, 0, wxEXPAND);
  SetSizer(top);
  setListControl();
}

// Rebuilds the grid from relationships_ alone. A second call would discard typed edits and bring
// back rows that were deleted since.
void EditRelationships::setListControl() {
  list->clearRows();
  std::vector<FieldListCtrl::ColumnDefinition> columns;
  for (const char* column : edit_relationships_columns) {
    // The string_view makes this compare characters; == between two const char pointers would
    // compare addresses.
    const bool grows = std::string_view(column) == "Predecessor" || std::string_view(column) == "Successor";
    columns.emplace_back(column, column, grows, 1, 1, -2);
  }
  list->setColumnDefinitions(std::move(columns));
  for (const Relationship& relationship : relationships_) {
    // Both ends are dereferenced below, so a relationship lacking one gets no row. Row numbers can
    // therefore differ from positions in relationships_: if the second of three is skipped, row 1
    // shows the third.
    if (relationship.predecessor() == nullptr) {
      TVX_LOG_ERROR("null predecessor in EditRelationships");
      continue;
    }
    if (relationship.successor() == nullptr) {
      TVX_LOG_ERROR("null successor in EditRelationships");
      continue;
    }
    FieldListCtrl::Row& row = list->addRow();
    // Readers get this back with any_cast<Relationship>, which matches the exact type. With a
    // pointer stored here instead, rowEdits would pass over the row.
    row.setData(relationship);
    const Activity& predecessor = *relationship.predecessor();
    const Activity& successor = *relationship.successor();
    auto* predecessorText = new wxStaticText(list, wxID_STATIC, wxString::FromUTF8(predecessor.getId()));
    predecessorText->SetToolTip(wxString::FromUTF8(predecessor.getDescription()));
    row.setControl("Predecessor", predecessorText);
    auto* successorText = new wxStaticText(list, wxID_STATIC, wxString::FromUTF8(successor.getId()));
    successorText->SetToolTip(wxString::FromUTF8(successor.getDescription()));
    row.setControl("Successor", successorText);
    auto* type = new wxChoice(list, wxID_ANY);
    for (const RelationshipType choice : relationship_type_choices(relationship)) {
      type->Append(wxString::FromUTF8(std::string(relationship_type_name(choice))));
    }
    // Selected by label. If the current type is not among the offered choices, nothing is selected
    // and rowEdits reports no type for the row.
    type->SetStringSelection(wxString::FromUTF8(std::string(relationship_type_name(relationship.type()))));
    row.setControl("Type", type);
    // The box shows the count without its unit. The filter looks at characters only, so an empty
    // box passes it, and rowEdits hands the raw text on for relationship_changes to judge.
    auto* lag = new wxTextCtrl(list, wxID_ANY, wxString::Format("%d", relationship.lag().count), wxDefaultPosition,
                               wxSize(FromDIP(50), -1), 0, wxTextValidator(wxFILTER_NUMERIC));
    row.setControl("Lag", lag);
    // For display only: the box is disabled and rowEdits does not read it.
    auto* driving = new wxCheckBox(list, wxID_ANY, wxEmptyString);
    driving->SetValue(relationship.isDriving());
    driving->SetToolTip(relationship.isDriving() ? "Driving relationship" : "Non-driving relationship");
    driving->Disable();
    row.setControl("Driving", driving);
  }
  list->Layout();
  // Every column shows: the list asks for no width of its own.
  const int width = list->body().grid().GetMinSize().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  // A 260 pixel grid with a 17 pixel scroll bar needs 277, which is raised to 300 where one DIP is
  // one pixel.
  list->SetMinSize(wxSize(std::max(width, FromDIP(300)), list->GetMinSize().y));
}

// Takes a fresh snapshot of the widgets on each call, so rows removed by Delete are absent and the
// list must still exist.
std::vector<RelationshipRowEdit> EditRelationships::rowEdits() const {
  std::vector<RelationshipRowEdit> rows;
  for (unsigned i = 0; i < list->rowCount(); ++i) {
    const FieldListCtrl::Row& row = list->row(list->rowIndexId(i));
    const auto* relationship = std::any_cast<Relationship>(&row.data());
    if (relationship == nullptr) {
      continue;
    }
    const auto* type = dynamic_cast<wxChoice*>(row.control("Type"));
    const auto* lag = dynamic_cast<wxTextCtrl*>(row.control("Lag"));
    // Stays empty when no type is selected, which keeps that case apart from a real choice.
    std::optional<RelationshipType> chosen;
    if (type != nullptr && type->GetSelection() != wxNOT_FOUND) {
      chosen = relationship_type_from_label(type->GetStringSelection().utf8_string());
    }
    rows.push_back(RelationshipRowEdit{*relationship, chosen, lag != nullptr ? lag->GetValue().utf8_string() : ""});
  }
  return rows;
}

// Drops the error text, so it belongs after OK, which keeps the dialog open while
// relationship_changes reports an error. Deletions are not included; they are in deleted_.
std::vector<std::pair<Relationship, Relationship>> EditRelationships::getRelationshipChanges() const {
  return relationship_changes(rowEdits()).changes;
}

void EditRelationships::onDeleteClick(wxCommandEvent&) {
  if (!list->hasSelection()) {
    return;
  }
  const auto* relationship = std::any_cast<Relationship>(&list->selectedRow().data());
  const std::optional<Relationship> stored =
      relationship != nullptr ? stored_relationship(*relationship) : std::nullopt;
  if (!stored) {
    return;
  }
  // stored is a value of its own, so it does not depend on the row data that deleteRow is about to
  // remove.
  deleted_.push_back(*stored);
  list->deleteRow(list->selectedId());
}

void EditRelationships::onLagToClick(wxCommandEvent&) {
  if (!list->hasSelection()) {
    return;
  }
  FieldListCtrl::Row& row = list->selectedRow();
  const auto* relationship = std::any_cast<Relationship>(&row.data());
  const std::optional<Relationship> stored =
      relationship != nullptr ? stored_relationship(*relationship) : std::nullopt;
  if (!stored) {
    return;
  }
  const Storepoint* storepoint = stored->successor()->getStorepoint();
  const DateTime anchor = lag_to_anchor(*stored);
  // Checked before the chooser opens, so the user is not asked for a date that could not be turned
  // into a lag.
  if (storepoint == nullptr || anchor.is_special()) {
    TVX_LOG_WARN("Lag To: {} has no current dates to measure from; the lag stays", stored->predecessor()->getId());
    return;
  }
  // Declared outside the block because the chooser holds its address and the result is read after
  // the chooser is gone.
  DateTime picked = lag_to_initial_date(*stored);
  {
    FindCalendar chooser(&picked, "Lag successor until", this, wxID_ANY, "Lag To...");
    if (chooser.ShowModal() != wxID_OK) {
      return;
    }
  }
  BaseSpan lag = lag_to_lag(*stored, picked, *storepoint);
  // The row keeps the unit of the stored lag.
  if (lag.unit != stored->lag().unit) {
    // The box carries a bare number, so a lag of 2 days written unconverted into a row kept in
    // hours would read as 2 hours.
    lag = convert_span(lag, stored->lag().unit, anchor);
  }
  if (auto* text = dynamic_cast<wxTextCtrl*>(row.control("Lag"))) {
    text->SetValue(wxString::Format("%d", lag.count));
  }
}

void EditRelationships::onOkClick(wxCommandEvent& event) {
  // The toolkit's validators speak first; then the rows as a whole.
  if (!Validate()) {
    return;
  }
  // Only the error is used here. getRelationshipChanges works the pairs out again from the same
  // rows, so no result has to be kept.
  const RelationshipChanges changes = relationship_changes(rowEdits());
  if (!changes.error.empty()) {
    wxMessageBox(wxString::FromUTF8(changes.error), GetTitle(), wxOK | wxICON_ERROR, this);
    return;
  }
  // Passes the click on to wxDialog's own handler, which closes the dialog with wxID_OK. The early
  // returns above do not skip, and that keeps it open.
  event.Skip();
}

} // namespace tvx::ui::wx
