#pragma once

// The resource assignment pane: the focused activity's assignments, one row
// each, with edits pending until Apply (id 10007, handled by the owner) or
// Cancel. Also the row's allocation field, whose radio button fixes it.

#include "tvx/ui/wx/dialogs/assign_resources_state.hpp"

#include <wx/control.h>
#include <wx/panel.h>

#include <functional>
#include <unordered_set>

class wxButton;
class wxRadioButton;
class wxTextCtrl;

namespace tvx::ui::wx {

class FieldListCtrl;

// A radio button that fixes the field and the field's text. The fields of a
// lock group exclude each other: fixing one makes the others read-only.
class FixedFieldCtrl : public wxControl {
public:
  FixedFieldCtrl(wxWindow* parent, int radioButtonId, int textCtrlId, const wxString& name);

  wxRadioButton* radioButton() const { return radio_; }
  wxTextCtrl* textCtrl() const { return text_; }
  bool isLocked() const;
  void changeValue(const wxString& text);
  // Links both ways; false for the control itself or one linked already.
  bool link(FixedFieldCtrl* other);
  // Fixes this field without an event.
  void lock();
  // Back to the state of a new control: not fixed, editable, the text's
  // own colours.
  void unlock();
  bool SetBackgroundColour(const wxColour& colour) override;
  bool HasTransparentBackground() override { return true; }

private:
  void onLock(wxCommandEvent& event);
  void applyLock();
  void release();

  wxRadioButton* radio_ = nullptr;
  // Selected while the field is not fixed: a lone radio button of GTK cannot
  // be turned off.
  wxRadioButton* partner_ = nullptr;
  wxTextCtrl* text_ = nullptr;
  std::unordered_set<FixedFieldCtrl*> group_;
};

class AssignResources : public wxPanel {
public:
  static constexpr int window_id = 10000;
  static constexpr int list_id = 10009;
  static constexpr int library_id = 10010;
  static constexpr int add_id = 10001;
  static constexpr int delete_id = 10005;
  static constexpr int apply_id = 10007;
  static constexpr int cancel_id = 10015;
  // Opens the resource library over the pane.
  using LibraryCallback = std::function<void(wxWindow* parent)>;
  // Asks for a new assignment of the storepoint's resources; none when
  // cancelled.
  using AddDialog = std::function<std::optional<AddedAssignmentChoice>(wxWindow* parent, Storepoint& storepoint)>;
  // Shows an error message box over the pane.
  using ErrorBox = std::function<void(wxWindow* parent, const wxString& text, const wxString& caption)>;

  AssignResources(Project* project, LibraryCallback library, wxWindow* parent, const wxSize& size);

  // Applies pending edits (through Apply), then shows the selection's
  // focused activity.
  void syncToSelection(const ActivitySelection& selection, const boost::uuids::uuid& storepoint);
  // Drops every pending edit and rebuilds the rows from the model.
  void populatePreexistingAllocations();
  void setAddDialog(AddDialog dialog) { addDialog_ = std::move(dialog); }
  void setErrorBox(ErrorBox box) { errorBox_ = std::move(box); }
  void showError(const wxString& text, const wxString& caption);
  AssignResourcesState& state() { return state_; }
  bool isDirty() const { return state_.dirty(); }
  void setDirty(bool dirty);
  void updateButtons();

  FieldListCtrl* list = nullptr;
  wxButton* libraryButton = nullptr;
  wxButton* addButton = nullptr;
  wxButton* deleteButton = nullptr;
  wxButton* applyButton = nullptr;
  wxButton* cancelButton = nullptr;

private:
  void rebuildRows();
  // The rows shown in the controls there are, rows added or deleted at the
  // end for the difference: making a row's controls costs far more than
  // writing them, and moving the focus to the next activity shows other
  // assignments after every edit.
  void rewriteRows();
  void addRowControls(const AssignmentRowState& row);
  // The row's values written into the controls at its index, made for it
  // or for another row.
  void writeRow(std::size_t index, const AssignmentRowState& row);
  // Whether the rows show the same assignments, whatever their allocation
  // texts (which follow the activity's duration).
  static bool sameAssignments(const std::vector<AssignmentRowState>& a, const std::vector<AssignmentRowState>& b);
  // The allocation texts of the rows shown, written into their fields.
  void writeRowTexts();
  // The row holding the event's control, selected; none outside a row.
  std::optional<std::size_t> rowOfControl(wxObject* control);
  FixedFieldCtrl* fieldOf(std::size_t row, const char* column) const;
  void onAdd(wxCommandEvent& event);
  void onDelete(wxCommandEvent& event);
  void onAllocation(wxCommandEvent& event, bool total);
  void onFixed(wxCommandEvent& event, ResourceAssignment::FixedType fixed);
  void onAccrual(wxCommandEvent& event);

  AssignResourcesState state_;
  LibraryCallback library_;
  AddDialog addDialog_;
  ErrorBox errorBox_;
  bool writing_ = false;
};

} // namespace tvx::ui::wx
