#pragma once

// "Resource Library": the resources of the storepoint a layout shows, with
// Add, Edit, Delete and Create from Code. Nothing changes in the model; after
// OK the caller turns changes() into one undoable command.

#include "tvx/ui/wx/dialogs/resource_library_edits.hpp"

#include <wx/dialog.h>

#include <optional>

class wxButton;
class wxListView;

namespace tvx {
class Layout;
}

namespace tvx::ui::wx {

// What OK hands to the caller's command.
struct ResourceLibraryChanges {
  ResourceLibraryEdits::ResourceSet newResources;
  ResourceLibraryEdits::ResourceSet deletedResources;
  ResourceLibraryEdits::ResourceEdits modifiedResources;
  std::vector<ResourceAssignment> newAssignments;
};

class ResourceLibraryDialog : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int listId = 10001;
  static constexpr int createFromCodeId = 10002;
  static constexpr int addId = 10003;
  static constexpr int deleteId = 10004;
  static constexpr int editId = 10005;

  // The layout must show a storepoint and outlive the dialog.
  ResourceLibraryDialog(tvx::Layout& layout, wxWindow* parent, const wxString& caption = "Resource Library",
                        const wxSize& size = wxSize(267, 185));
  // Destroys the controls while the dialog is whole: the list's clearing
  // event reaches the dialog's handlers on the way.
  ~ResourceLibraryDialog() override;

  ResourceLibraryEdits& edits() { return edits_; }
  // The pending changes, the assignments moved out.
  ResourceLibraryChanges takeChanges();

  // The resource of a list row.
  const ResourceLibraryEdits::ResourcePointer& rowResource(long row) const;
  void refreshList();

  void onAdd();
  void onEdit();
  void onDelete();
  void onCreateFromCode();

  wxListView* list = nullptr;
  wxButton* addButton = nullptr;
  wxButton* deleteButton = nullptr;
  wxButton* editButton = nullptr;
  wxButton* createFromCodeButton = nullptr;
  wxButton* okButton = nullptr;

private:
  void createControls();
  // Widens the dialog, up to most of its display, until the fitted columns
  // show whole rather than the last ones cut at the list's edge.
  void showColumnsWhole();
  void updateRowButtons();
  void updateOkButton();
  std::vector<long> selectedRows() const;

  tvx::Layout* layout_;
  bool closing_ = false;
  ResourceLibraryEdits edits_;
  std::vector<ResourceLibraryEdits::ResourcePointer> rows_;
};

// Shows the dialog modally; the changes after OK, nothing after Cancel.
std::optional<ResourceLibraryChanges> run_resource_library_dialog(tvx::Layout& layout, wxWindow* parent);

} // namespace tvx::ui::wx
