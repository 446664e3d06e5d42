/*
 * Builds the panel that edits the resource assignments of one selected activity, with one row of
 * controls per assignment. AssignResources treats the controls as a view: an event from a row is
 * traced back to its index, changes the row at that index in state_, and the outcome is written
 * back to the controls. The list and state_.rows() must therefore keep the same order and length.
 * FixedFieldCtrl pairs a radio button with a text box, and linked instances form one choice, where
 * locking one greys the others. Code that fills the controls sets writing_, so that its own text
 * changes are not taken for typing.
 */
#include "tvx/ui/wx/dialogs/assign_resources.hpp"

#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/widgets/field_list_ctrl.hpp"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace tvx::ui::wx {
namespace {

// Every row uses these same ids, so an id tells which column an event came from but not which row;
// rowOfControl works that out from the event object.
constexpr int assign_total_radio_id = 6000;
constexpr int assign_total_text_id = 6001;
constexpr int assign_daily_radio_id = 6002;
constexpr int assign_daily_text_id = 6003;
constexpr int assign_accrual_id = 6004;
// addRowControls stores a row's controls under these strings and fieldOf and writeRow look them up
// by the same ones, so they are keys as well as column definitions.
constexpr const char* assign_resource_column = "Resource";
constexpr const char* assign_total_column = "Total";
constexpr const char* assign_daily_column = "Daily";
constexpr const char* assign_accrual_column = "Accrue At";

// An assignment without a resource gives an empty name instead of a null access.
wxString resource_name(const AssignmentRowState& row) {
  return row.original.resource != nullptr ? wxString::FromUTF8(row.original.resource->name()) : wxString();
}

} // namespace

// ---- FixedFieldCtrl ----

FixedFieldCtrl::FixedFieldCtrl(wxWindow* parent, int radioButtonId, int textCtrlId, const wxString& name)
    : wxControl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, name) {
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  // wxRB_GROUP starts a new group here, so the radio buttons of different fields do not switch
  // each other off natively. The exclusion between fields is done through group_ instead.
  radio_ = new wxRadioButton(this, radioButtonId, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP,
                             wxDefaultValidator, wxASCII_STR("radioButton"));
  // The hidden partner belongs to the same group as radio_. Checking it is how the visible button
  // gets cleared, because a group keeps one button checked. Its wxID_ANY keeps it out of the ids
  // the panel listens to.
  partner_ = new wxRadioButton(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                               wxASCII_STR("radioButton"));
  partner_->Hide();
  partner_->SetValue(true);
  radio_->Bind(wxEVT_RADIOBUTTON, &FixedFieldCtrl::onLock, this);
  radio_->SetToolTip(wxASCII_STR("Locks this field making the others variable"));
  sizer->Add(radio_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  text_ = new wxTextCtrl(this, textCtrlId, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                         wxASCII_STR("text"));
  text_->SetMinSize(wxSize(100, -1));
  sizer->Add(text_, 1, wxALIGN_CENTER_VERTICAL);
  SetSizer(sizer);
  Layout();
}

bool FixedFieldCtrl::isLocked() const { return radio_->GetValue(); }

// ChangeValue, unlike SetValue, sends no wxEVT_TEXT, so a computed text does not come back as an
// edit. Skipping equal text also leaves the caret alone in a field the user is typing in.
void FixedFieldCtrl::changeValue(const wxString& text) {
  if (text_->GetValue() != text) {
    text_->ChangeValue(text);
  }
}

// Links both ways and ends by itself: a.link(b) inserts b and calls b.link(a), which inserts a and
// calls a.link(b), where the insert fails and the recursion stops. Links are not passed on, so
// with three fields each pair would have to be linked. Null and self are refused, since a field in
// its own group would release itself right after locking.
bool FixedFieldCtrl::link(FixedFieldCtrl* other) {
  if (other == this || other == nullptr) {
    return false;
  }
  const bool inserted = group_.insert(other).second;
  if (inserted) {
    other->link(this);
  }
  return inserted;
}

// Runs on the other fields of a group when one is locked. The text stays readable but turns grey
// and read-only, because it now follows from the locked field.
void FixedFieldCtrl::release() {
  partner_->SetValue(true);
  text_->SetEditable(false);
  text_->SetBackgroundColour(wxColour(240, 240, 240));
  text_->Refresh();
}

// Does not touch radio_, so it serves both a click, where the button is already checked, and
// lock(), which checks it first.
void FixedFieldCtrl::applyLock() {
  text_->SetEditable(true);
  text_->SetBackgroundColour(wxColour(255, 255, 255));
  text_->Refresh();
  for (FixedFieldCtrl* other : group_) {
    other->release();
  }
}

// Setting a radio button from code sends no wxEVT_RADIOBUTTON, so onLock does not run and the lock
// has to be applied here.
void FixedFieldCtrl::lock() {
  radio_->SetValue(true);
  applyLock();
}

// The state of a row with no fixed field: nothing is checked, yet the text can be edited. It
// leaves the linked fields as they are, so writeRow calls it on both.
void FixedFieldCtrl::unlock() {
  partner_->SetValue(true);
  text_->SetEditable(true);
  text_->SetBackgroundColour(wxNullColour);
  text_->Refresh();
}

void FixedFieldCtrl::onLock(wxCommandEvent& event) {
  if (radio_->GetValue()) {
    applyLock();
  }
  // Without Skip the event would end here and the panel's own radio handler, which records the
  // fixed type in the state, would not see it.
  event.Skip();
}

// The row highlight shows behind the radio button, which keeps its own
// look: on GTK a background colour of its own paints over the checked mark.
bool FixedFieldCtrl::SetBackgroundColour(const wxColour& colour) {
  wxControl::SetBackgroundColour(colour);
  Refresh();
  return true;
}

// ---- AssignResources ----

AssignResources::AssignResources(Project* project, LibraryCallback library, wxWindow* parent, const wxSize& size)
    : state_(project), library_(std::move(library)) {
  // Set before Create, and kept on top of the styles already there. wxWS_EX_BLOCK_EVENTS stops
  // command events from the rows and buttons at this panel, so they do not climb on to the parent
  // windows.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  Create(parent, window_id, wxDefaultPosition, size, wxTAB_TRAVERSAL, wxASCII_STR("panel"));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  list = new FieldListCtrl(this, list_id, wxDefaultPosition, ConvertDialogToPixels(wxSize(183, 77)), wxBORDER_THEME,
                           wxASCII_STR("panel"));
  sizer->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, ConvertDialogToPixels(wxSize(3, 0)).GetWidth());
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 0);
  const int border = ConvertDialogToPixels(wxSize(3, 0)).GetWidth();
  // Adds each button to the row as it is made, so the order of the calls below is the order on
  // screen.
  const auto button = [&](int id, const char* label) {
    auto* made = new wxButton(this, id, wxASCII_STR(label), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT,
                              wxDefaultValidator, wxASCII_STR("button"));
    buttons->Add(made, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    return made;
  };
  libraryButton = button(library_id, "Library...");
  addButton = button(add_id, "Add...");
  deleteButton = button(delete_id, "Delete");
  // The spacer has proportion 1 and takes all spare width, which pushes Apply and Cancel to the
  // right edge.
  buttons->Add(ConvertDialogToPixels(wxSize(3, 3)).GetWidth(), ConvertDialogToPixels(wxSize(3, 3)).GetHeight(), 1,
               wxALIGN_CENTER_VERTICAL | wxALL, border);
  applyButton = button(apply_id, "Apply");
  cancelButton = button(cancel_id, "Cancel");
  list->setColumnDefinitions({
      FieldListCtrl::ColumnDefinition(assign_resource_column, assign_resource_column, true, 0, 1, -1),
      FieldListCtrl::ColumnDefinition(assign_total_column, assign_total_column, true, 0, 1, -1),
      FieldListCtrl::ColumnDefinition(assign_daily_column, assign_daily_column, true, 0, 1, -1),
      FieldListCtrl::ColumnDefinition(assign_accrual_column, assign_accrual_column, true, 0, 1, -1),
  });
  // Without a library to open the button cannot do anything.
  libraryButton->Enable(static_cast<bool>(library_));
  libraryButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (library_) {
      library_(this);
    }
  });
  addButton->Bind(wxEVT_BUTTON, &AssignResources::onAdd, this);
  deleteButton->Bind(wxEVT_BUTTON, &AssignResources::onDelete, this);
  // Cancel reads the assignments again from the storepoint, which drops all pending additions,
  // removals and edits.
  cancelButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { populatePreexistingAllocations(); });
  // Binds the id range 6001 to 6003, so one handler serves both text boxes and the id tells them
  // apart. The 6002 in between is a radio button, which sends no text events.
  Bind(wxEVT_TEXT, [this](wxCommandEvent& event) { onAllocation(event, event.GetId() == assign_total_text_id); },
       assign_total_text_id, assign_daily_text_id);
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) { onFixed(event, ResourceAssignment::FixedType::Total); },
       assign_total_radio_id);
  // FixedType::Base is the Daily column: the state fills the daily text from the units per base.
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) { onFixed(event, ResourceAssignment::FixedType::Base); },
       assign_daily_radio_id);
  Bind(wxEVT_CHOICE, &AssignResources::onAccrual, this, assign_accrual_id);
  sizer->SetSizeHints(this);
  updateButtons();
}

// A handler in errorBox_ replaces the modal message box, so errors can be taken without blocking
// on a window.
void AssignResources::showError(const wxString& text, const wxString& caption) {
  if (errorBox_) {
    errorBox_(this, text, caption);
    return;
  }
  wxMessageBox(text, caption, wxOK | wxICON_ERROR, this);
}

void AssignResources::setDirty(bool dirty) {
  state_.setDirty(dirty);
  updateButtons();
}

// Delete follows the same condition as Add and not the list selection, so it can be clicked with
// no row selected; onDelete then does nothing.
void AssignResources::updateButtons() {
  const bool shown = state_.addEnabled();
  addButton->Enable(shown);
  deleteButton->Enable(shown);
  applyButton->Enable(state_.applyEnabled());
  cancelButton->Enable(state_.applyEnabled());
}

// Brings the panel in line with a selection using the least work that fits. Rows are rebuilt if
// edits were pending or the list is out of step, rewritten in place if the activity or its
// assignments changed, and given new texts alone if only the numbers differ. If nothing differs
// the controls are left untouched.
void AssignResources::syncToSelection(const ActivitySelection& selection, const boost::uuids::uuid& storepoint) {
  const bool edited = state_.dirty();
  if (edited) {
    // Pending edits are applied by simulating a click on Apply. ProcessEvent runs the handlers
    // before it returns, so they still find the old activity and its edits in state_;
    // showSelection below clears both.
    wxCommandEvent apply(wxEVT_BUTTON, apply_id);
    apply.SetEventObject(applyButton);
    applyButton->GetEventHandler()->ProcessEvent(apply);
  }
  // Every update of the views syncs the panes: the rows' controls are made
  // again only when what they show changed.
  const auto shownBefore = state_.shown();
  const std::vector<AssignmentRowState> rowsBefore = state_.rows();
  state_.showSelection(selection, storepoint);
  // After an edit the controls may show typed values that the freshly read state no longer has, so
  // comparing old and new state is not enough and the rows are made again.
  if (edited || list->rowCount() != rowsBefore.size()) {
    rebuildRows();
  } else if (state_.shown() != shownBefore || !sameAssignments(rowsBefore, state_.rows())) {
    // Reached for example when another activity with different assignments is selected and the
    // list still matches the earlier rows.
    rewriteRows();
  } else if (state_.rows() != rowsBefore) {
    // Only computed units differ, as when the duration of the shown activity changes. Selection
    // and scroll position stay as they are.
    writeRowTexts();
  }
  updateButtons();
}

// Leaves out the total and daily texts on purpose: rows that are equal here but not by operator==
// differ in those texts only. Vectors of different length are unequal.
bool AssignResources::sameAssignments(const std::vector<AssignmentRowState>& a,
                                      const std::vector<AssignmentRowState>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const AssignmentRowState& x, const AssignmentRowState& y) {
    return x.original == y.original && x.isNew == y.isNew && x.changed == y.changed && x.fixed == y.fixed &&
           x.accrualIndex == y.accrualIndex;
  });
}

// Needs as many list rows as state rows for a full update; fieldOf gives null past the end of the
// list and such rows are skipped.
void AssignResources::writeRowTexts() {
  writing_ = true;
  for (std::size_t index = 0; index < state_.rows().size(); ++index) {
    const AssignmentRowState& row = state_.rows()[index];
    if (FixedFieldCtrl* total = fieldOf(index, assign_total_column)) {
      total->changeValue(wxString::FromUTF8(row.totalText));
    }
    if (FixedFieldCtrl* daily = fieldOf(index, assign_daily_column)) {
      daily->changeValue(wxString::FromUTF8(row.dailyText));
    }
  }
  writing_ = false;
}

void AssignResources::populatePreexistingAllocations() {
  state_.populate();
  rebuildRows();
  updateButtons();
}

void AssignResources::rebuildRows() {
  // Freeze holds back painting while rows come and go. The inner block ends the life of the
  // DeferredLayout before Thaw, so whatever its destructor does still happens unpainted.
  list->Freeze();
  {
    const FieldListCtrl::DeferredLayout deferred(*list);
    list->clearRows();
    for (const AssignmentRowState& row : state_.rows()) {
      addRowControls(row);
    }
  }
  list->Thaw();
}

// Keeps the existing controls where it can, which saves destroying and creating windows. With 3
// rows on screen and 5 needed, rows 0 to 2 are rewritten and 3 and 4 added; with 5 on screen and 2
// needed, rows 4, 3 and 2 are deleted and the rest rewritten.
void AssignResources::rewriteRows() {
  list->Freeze();
  {
    const FieldListCtrl::DeferredLayout deferred(*list);
    // Made again, the rows would start unselected and scrolled to the top.
    list->clearSelection();
    list->body().ScrollToRow(0);
    const std::vector<AssignmentRowState>& rows = state_.rows();
    const unsigned kept = std::min(list->rowCount(), static_cast<unsigned>(rows.size()));
    // Deleting from the end keeps the indexes of the rows still to be written unchanged.
    while (list->rowCount() > kept) {
      list->deleteRow(list->rowIndexId(list->rowCount() - 1));
    }
    for (unsigned index = 0; index < kept; ++index) {
      writeRow(index, rows[index]);
    }
    for (std::size_t index = kept; index < rows.size(); ++index) {
      addRowControls(rows[index]);
    }
  }
  list->Thaw();
}

// Creates the controls for one row at the end of the list and leaves the values to writeRow, so
// new and reused rows are filled by the same code.
void AssignResources::addRowControls(const AssignmentRowState& row) {
  writing_ = true;
  FieldListCtrl::Row& added = list->addRow();
  // The click handlers capture this copy of the id and not an index, because an index would shift
  // when an earlier row is deleted.
  const std::string row_id = added.id();
  added.setControl(assign_resource_column,
                   new wxStaticText(list, wxID_ANY, resource_name(row), wxDefaultPosition, wxDefaultSize, 0,
                                    wxASCII_STR("staticText")));
  const auto field = [&](int radio, int text) {
    auto* control = new FixedFieldCtrl(list, radio, text, wxASCII_STR("control"));
    // A click into either part selects the row.
    for (wxWindow* part : std::initializer_list<wxWindow*>{control->radioButton(), control->textCtrl()}) {
      part->Bind(wxEVT_LEFT_DOWN, [this, row_id](wxMouseEvent& event) {
        list->selectRow(row_id);
        // Skip lets the native control handle the click too; otherwise the text box would not take
        // focus and the radio button would not be checked.
        event.Skip();
      });
    }
    return control;
  };
  FixedFieldCtrl* total = field(assign_total_radio_id, assign_total_text_id);
  added.setControl(assign_total_column, total);
  FixedFieldCtrl* daily = field(assign_daily_radio_id, assign_daily_text_id);
  added.setControl(assign_daily_column, daily);
  // Must come before writeRow, whose lock() call releases the other field through this link.
  total->link(daily);
  auto* accrual = new wxChoice(list, assign_accrual_id, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                               wxDefaultValidator, wxASCII_STR("choice"));
  // The positions 0, 1 and 2 are the accrual index, which the state casts to and from
  // ResourceAssignmentAccrueAt. Reordering or inserting an entry would change what gets stored.
  accrual->Append(wxASCII_STR("Start"));
  accrual->Append(wxASCII_STR("End"));
  accrual->Append(wxASCII_STR("Prorated"));
  added.setControl(assign_accrual_column, accrual);
  writing_ = false;
  writeRow(list->rowCount() - 1, row);
}

// Writes a state row into controls that already exist and touches only what differs. A control
// that is absent or of another type is skipped.
void AssignResources::writeRow(std::size_t index, const AssignmentRowState& row) {
  writing_ = true;
  const FieldListCtrl::Row& shown = list->row(list->rowIndexId(static_cast<unsigned>(index)));
  if (auto* name = dynamic_cast<wxStaticText*>(shown.control(assign_resource_column))) {
    const wxString text = resource_name(row);
    if (name->GetLabel() != text) {
      name->SetLabel(text);
    }
  }
  FixedFieldCtrl* total = fieldOf(index, assign_total_column);
  FixedFieldCtrl* daily = fieldOf(index, assign_daily_column);
  if (total != nullptr && daily != nullptr) {
    total->changeValue(wxString::FromUTF8(row.totalText));
    daily->changeValue(wxString::FromUTF8(row.dailyText));
    if (row.fixed == ResourceAssignment::FixedType::Total) {
      total->lock();
    } else if (row.fixed == ResourceAssignment::FixedType::Base) {
      daily->lock();
    } else {
      // No fixed type in the row: both fields are unlocked, which also clears a lock left over
      // from the assignment this row showed before.
      total->unlock();
      daily->unlock();
    }
  }
  // An accrualIndex of -1 equals wxNOT_FOUND, so it leaves the choice with nothing selected.
  if (auto* accrual = dynamic_cast<wxChoice*>(shown.control(assign_accrual_column));
      accrual != nullptr && accrual->GetSelection() != row.accrualIndex) {
    accrual->SetSelection(row.accrualIndex);
  }
  writing_ = false;
}

// Climbs from the event's control through its parents until one is a cell of some row. For a text
// box the first step finds nothing and the second, its FixedFieldCtrl, matches. The walk ends at
// the list, and nullopt means the control is in no row. As a side effect the row found becomes the
// selected one.
std::optional<std::size_t> AssignResources::rowOfControl(wxObject* object) {
  // The event comes from a row's control or from a part of its fixed-field
  // control; keyboard focus can be in a row that is not selected.
  for (auto* control = dynamic_cast<wxWindow*>(object); control != nullptr && control != list;
       control = control->GetParent()) {
    for (unsigned index = 0; index < list->rowCount(); ++index) {
      const std::string id = list->rowIndexId(index);
      if (!list->row(id).columnOf(control).empty()) {
        if (!list->hasSelection() || list->selectedId() != id) {
          list->selectRow(id);
        }
        return index;
      }
    }
  }
  return std::nullopt;
}

// Gives null for a row past the end or for a column that holds another kind of control, so callers
// have to test the result.
FixedFieldCtrl* AssignResources::fieldOf(std::size_t row, const char* column) const {
  if (row >= list->rowCount()) {
    return nullptr;
  }
  return dynamic_cast<FixedFieldCtrl*>(list->row(list->rowIndexId(static_cast<unsigned>(row))).control(column));
}

void AssignResources::onAdd(wxCommandEvent&) {
  Storepoint* storepoint = state_.shownStorepoint();
  if (!state_.shown() || storepoint == nullptr) {
    return;
  }
  if (!addDialog_) {
    TVX_LOG_WARN("No dialog to add a resource assignment with");
    return;
  }
  // An empty result means that no choice was made, and nothing changes.
  const std::optional<AddedAssignmentChoice> choice = addDialog_(this, *storepoint);
  if (!choice) {
    return;
  }
  switch (state_.add(*choice)) {
  case AssignResourcesState::AddResult::Duplicate:
    showError(wxASCII_STR("You are attempting to add an assignment which already exists between the selected "
                          "activity and resource"),
              wxASCII_STR("Duplicate resource assignment"));
    return;
  case AssignResourcesState::AddResult::NoActivity:
    return;
  case AssignResourcesState::AddResult::Added:
    // add() puts the new row last, so back() is the row just made and its controls go at the end
    // of the list as well.
    addRowControls(state_.rows().back());
    updateButtons();
    return;
  }
}

void AssignResources::onDelete(wxCommandEvent&) {
  if (!list->hasSelection()) {
    return;
  }
  const std::string id = list->selectedId();
  // The index has to be read while the row is still in the list. State and list then each lose the
  // same row, which keeps later indexes matched.
  state_.deleteRow(list->rowIndex(id));
  list->deleteRow(id);
  updateButtons();
}

void AssignResources::onAllocation(wxCommandEvent& event, bool total) {
  if (writing_) {
    return;
  }
  const std::optional<std::size_t> row = rowOfControl(event.GetEventObject());
  // Set even when no row is found, so Apply and Cancel become available after any typing.
  state_.setDirty(true);
  updateButtons();
  if (!row) {
    return;
  }
  const std::string text = event.GetString().utf8_string();
  if (total) {
    state_.editTotal(*row, text);
  } else {
    state_.editDaily(*row, text);
  }
  // The state has computed the other unit from the typed one, so only the partner field is
  // written. The field being typed in keeps exactly what the user entered.
  const AssignmentRowState& edited = state_.rows()[*row];
  if (FixedFieldCtrl* partner = fieldOf(*row, total ? assign_daily_column : assign_total_column)) {
    partner->changeValue(wxString::FromUTF8(total ? edited.dailyText : edited.totalText));
  }
}

// The look of the fields was already switched by FixedFieldCtrl::onLock; this records the choice
// in the state.
void AssignResources::onFixed(wxCommandEvent& event, ResourceAssignment::FixedType fixed) {
  const std::optional<std::size_t> row = rowOfControl(event.GetEventObject());
  if (row) {
    state_.fix(*row, fixed);
  } else {
    state_.setDirty(true);
  }
  updateButtons();
}

// The selected position is passed on as it is and becomes the row's accrualIndex.
void AssignResources::onAccrual(wxCommandEvent& event) {
  const std::optional<std::size_t> row = rowOfControl(event.GetEventObject());
  if (row) {
    state_.setAccrual(*row, event.GetSelection());
  } else {
    state_.setDirty(true);
  }
  updateButtons();
}

} // namespace tvx::ui::wx
