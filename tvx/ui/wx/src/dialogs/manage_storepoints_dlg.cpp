/*
 * Runs the dialog for creating, importing, renaming, deleting and activating storepoints and for
 * choosing a layout's baseline. Unlike a dialog with OK and Cancel, it changes the project and the
 * layout at once, and Close just ends it. After a change, refreshList rebuilds the rows from the
 * project and then updates the buttons. Rows carry storepoint addresses, which inProject checks
 * against the project before they are used.
 */
#include "tvx/ui/wx/dialogs/manage_storepoints_dlg.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/help_topics.hpp"
#include "tvx/ui/wx/dialogs/create_storepoint.hpp"
#include "tvx/ui/wx/dialogs/delete_storepoint_dlg.hpp"
#include "tvx/ui/wx/dialogs/storepoint_import_run.hpp"
#include "tvx/ui/wx/dialogs/storepoint_list_columns.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include <fmt/format.h>

namespace tvx::ui::wx {

// Project and layout must not be null and must outlive the dialog: the label, the list and the
// check box are filled from them during construction. The callback may be empty.
ManageStorepointsDlg::ManageStorepointsDlg(Project* project, tvx::Layout* layout,
                                           std::function<void()> storepointSwitched, wxWindow* parent,
                                           const wxString& title, const wxSize& size)
    : chooseImportFiles(choose_storepoint_import_files), project_(project), layout_(layout),
      storepointSwitched_(std::move(storepointSwitched)) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, wxID_ANY, title, wxDefaultPosition, size,
                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
  createControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  bind_help_topic(*this, HelpTopic::Storepoints);
  // Columns come after createControls, which makes the list, and before refreshList, which writes
  // to columns 1 to 3. The last one, with no heading, holds the storepoint's role.
  list->AppendColumn("Name");
  list->AppendColumn("Data Date");
  list->AppendColumn("Creation Date");
  list->AppendColumn("");
  refreshList();
  trackNewest->SetValue(layout_->isTrackingNewest());
  updateButtons();
}

void ManageStorepointsDlg::createControls() {
  const int border = FromDIP(3);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  top->Add(row, 1, wxEXPAND);
  // No single-selection style is set, so several rows can be selected and deleted together. Label
  // editing applies to the first column, which is why the name has to be there.
  list = new wxListView(this, listId, wxDefaultPosition, FromDIP(wxSize(300, 123)), wxLC_REPORT | wxLC_EDIT_LABELS);
  row->Add(list, 1, wxEXPAND | wxALL, border);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  row->Add(buttons, 0, wxEXPAND);
  createButton = new wxButton(this, createId, "Create");
  buttons->Add(createButton, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
  deleteButton = new wxButton(this, deleteId, "Delete");
  buttons->Add(deleteButton, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
  renameButton = new wxButton(this, renameId, "Rename");
  buttons->Add(renameButton, 0, wxEXPAND | wxALL, border);
  buttons->Add(border, border);
  makeActiveButton = new wxButton(this, makeActiveId, "Make Active");
  buttons->Add(makeActiveButton, 0, wxEXPAND | wxALL, border);
  baselineButton = new wxButton(this, baselineId, "Baseline");
  buttons->Add(baselineButton, 0, wxEXPAND | wxALL, border);
  buttons->Add(border, border);
  importButton = new wxButton(this, importId, "Import");
  buttons->Add(importButton, 0, wxEXPAND | wxALL, border);
  buttons->AddStretchSpacer(1);
  trackNewest = new wxCheckBox(this, trackNewestId, wxString::FromUTF8(track_newest_label(*layout_)));
  top->Add(trackNewest, 0, wxLEFT | wxRIGHT | wxBOTTOM, border);
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND);
  auto* closeRow = new wxStdDialogButtonSizer;
  // Enter closes; Delete and the other steps are never taken by a key.
  auto* close = new wxButton(this, wxID_OK, "&Close");
  close->SetDefault();
  closeRow->AddButton(close);
  closeRow->Realize();
  top->Add(closeRow, 0, wxEXPAND | wxALL, border);
  SetSizer(top);

  Bind(wxEVT_BUTTON, &ManageStorepointsDlg::onCreateClick, this, createId);
  Bind(wxEVT_BUTTON, &ManageStorepointsDlg::onDeleteClick, this, deleteId);
  // Starts the in-place editor on the first selected row; the new name then arrives in
  // onEndLabelEdit.
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        const long first = list->GetFirstSelected();
        if (first >= 0) {
          list->EditLabel(first);
        }
      },
      renameId);
  Bind(wxEVT_BUTTON, &ManageStorepointsDlg::onMakeActiveClick, this, makeActiveId);
  Bind(wxEVT_BUTTON, &ManageStorepointsDlg::onBaselineClick, this, baselineId);
  Bind(wxEVT_CHECKBOX, &ManageStorepointsDlg::onTrackNewestClick, this, trackNewestId);
  Bind(wxEVT_BUTTON, &ManageStorepointsDlg::onImportClick, this, importId);
  Bind(wxEVT_LIST_END_LABEL_EDIT, &ManageStorepointsDlg::onEndLabelEdit, this, listId);
  // Both events are needed: with multiple selection, a row can be deselected without another being
  // selected, and the count decides which buttons are enabled.
  Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { updateButtons(); }, listId);
  Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { updateButtons(); }, listId);
  Bind(
      wxEVT_LIST_COL_CLICK,
      [this](wxListEvent& event) {
        // The sort state is changed first, then the rows are refilled in that order; the control
        // does not sort them itself.
        sort_.clickColumn(event.GetColumn());
        refreshList();
      },
      listId);
}

// Rebuilds the list from the project and the layout, so it has to follow each change to a name, a
// role or the set of storepoints. The selection is not carried over.
void ManageStorepointsDlg::refreshList() {
  list->Freeze();
  list->DeleteAllItems();
  long row = 0;
  for (Storepoint* storepoint : storepoint_list_order(*project_, sort_)) {
    list->InsertItem(row, wxString::FromUTF8(storepoint->getName()));
    list->SetItem(row, 1, wxString::FromUTF8(storepoint_list_date_text(*layout_, storepoint->getDataDate())));
    list->SetItem(row, 2, wxString::FromUTF8(storepoint_creation_text(*layout_, storepoint->getCreationTime())));
    list->SetItem(row, 3, wxString::FromUTF8(storepoint_role_text(*storepoint, *layout_)));
    // The address is what the selection methods read back, so the row number need not match the
    // storepoint's position in the project.
    list->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(storepoint));
    ++row;
  }
  // Automatic widths are measured from the contents, so an empty list keeps the widths it has. The
  // role column has no heading to measure and is fitted to its items.
  if (list->GetItemCount() > 0) {
    list->SetColumnWidth(0, wxLIST_AUTOSIZE);
    list->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
    list->SetColumnWidth(2, wxLIST_AUTOSIZE_USEHEADER);
    list->SetColumnWidth(3, wxLIST_AUTOSIZE);
    keep_storepoint_dates_in_view(*list);
  }
  list->Thaw();
  updateButtons();
}

// Gathers the facts and leaves the decision to storepoint_manage_buttons: the row count, the
// number selected, whether the project's update storepoint is among them, and whether the layout
// tracks the newest one.
void ManageStorepointsDlg::updateButtons() {
  const auto rows = static_cast<std::size_t>(list->GetItemCount());
  const auto selected = static_cast<std::size_t>(list->GetSelectedItemCount());
  bool updateSelected = false;
  if (const auto& update = project_->updateStorepoint()) {
    for (const Storepoint* storepoint : selectedStorepoints()) {
      updateSelected = updateSelected || storepoint->getUuid() == *update;
    }
  }
  const StorepointManageButtons states =
      storepoint_manage_buttons(rows, list->GetFirstSelected() >= 0 ? selected : 0, updateSelected,
                                layout_->isTrackingNewest());
  deleteButton->Enable(states.remove);
  renameButton->Enable(states.rename);
  makeActiveButton->Enable(states.makeActive);
  baselineButton->Enable(states.baseline);
}

// Compares addresses and does not dereference the argument, so a row whose storepoint has
// meanwhile left the project gives null instead of a dangling pointer.
Storepoint* ManageStorepointsDlg::inProject(const Storepoint* shown) const {
  for (const auto& storepoint : project_->storepoints()) {
    if (storepoint.get() == shown) {
      return storepoint.get();
    }
  }
  return nullptr;
}

// With several rows selected this is the first of them; null means no selection or a storepoint
// that is gone.
Storepoint* ManageStorepointsDlg::selectedStorepoint() const {
  const long row = list->GetFirstSelected();
  return row < 0 ? nullptr : inProject(reinterpret_cast<const Storepoint*>(list->GetItemData(row)));
}

// Returns the pointers as a separate vector, so the caller can go on with them while the project's
// own list changes.
std::vector<Storepoint*> ManageStorepointsDlg::selectedStorepoints() const {
  std::vector<Storepoint*> chosen;
  for (long row = list->GetFirstSelected(); row >= 0; row = list->GetNextSelected(row)) {
    if (Storepoint* storepoint = inProject(reinterpret_cast<const Storepoint*>(list->GetItemData(row)))) {
      chosen.push_back(storepoint);
    }
  }
  return chosen;
}

// The new storepoint is based on the selected one, or on the layout's own when nothing is
// selected. The list is refilled whatever the result of the dialog.
void ManageStorepointsDlg::onCreateClick(wxCommandEvent&) {
  const Storepoint* base = selectedStorepoint();
  if (base == nullptr) {
    base = layout_->getStorepoint();
  }
  {
    CreateStorepoint dialog(project_, layout_, base, this, wxID_ANY, "Create Storepoint", wxDefaultPosition,
                            wxSize(267, 185));
    dialog.ShowModal();
  }
  refreshList();
}

void ManageStorepointsDlg::onDeleteClick(wxCommandEvent&) {
  // The button's rule again: a click may arrive before the state follows.
  updateButtons();
  if (!deleteButton->IsEnabled()) {
    return;
  }
  const int selected = list->GetSelectedItemCount();
  // One storepoint gets its own confirmation dialog, several get a question with their count,
  // where No is the default answer.
  if (selected == 1) {
    const Storepoint* storepoint = selectedStorepoint();
    if (storepoint == nullptr) {
      return;
    }
    DeleteStorepointDlg dialog(storepoint, this);
    if (dialog.ShowModal() != wxID_OK) {
      return;
    }
    project_->removeStorepoint(storepoint);
  } else {
    const wxString question = wxString::FromUTF8(
        fmt::format("Are you sure you want to permanently delete {} storepoints?", selected));
    if (wxMessageBox(question, "Delete storepoints", wxYES_NO | wxNO_DEFAULT, this) != wxYES) {
      return;
    }
    // The selection is collected once before the loop starts. Asking the list again after each
    // removal would mix old rows with the changed project.
    for (const Storepoint* storepoint : selectedStorepoints()) {
      project_->removeStorepoint(storepoint);
    }
  }
  refreshList();
}

// Writes the name to the storepoint itself and vetoes the control's own change in each case, so
// the row text comes from the project alone. An empty or cancelled edit leaves the name as it was.
void ManageStorepointsDlg::onEndLabelEdit(wxListEvent& event) {
  const long row = event.GetIndex();
  Storepoint* storepoint =
      row >= 0 ? inProject(reinterpret_cast<const Storepoint*>(list->GetItemData(row))) : nullptr;
  if (event.IsEditCancelled() || event.GetLabel().empty() || storepoint == nullptr) {
    event.Veto();
    return;
  }
  storepoint->setName(event.GetLabel().utf8_string());
  // The list is refilled once the editor is gone.
  event.Veto();
  // Refilling right here would delete the row whose editor is still finishing its event, so the
  // call waits for the event loop.
  CallAfter([this] { refreshList(); });
}

void ManageStorepointsDlg::onMakeActiveClick(wxCommandEvent&) {
  Storepoint* storepoint = selectedStorepoint();
  if (storepoint == nullptr) {
    return;
  }
  // The layout is switched before the callback runs, so whoever is told finds the new storepoint
  // already set. The test is needed because calling an empty std::function throws.
  layout_->setStorepoint(storepoint);
  if (storepointSwitched_) {
    storepointSwitched_();
  }
  refreshList();
}

void ManageStorepointsDlg::onBaselineClick(wxCommandEvent&) {
  Storepoint* storepoint = selectedStorepoint();
  if (storepoint == nullptr) {
    return;
  }
  // Choosing the present baseline again changes nothing, so the revision is not counted and the
  // caches that depend on it stay valid.
  if (layout_->getBaseline() != storepoint) {
    layout_->setBaseline(storepoint);
    // Caches keyed on the revision must see the new baseline.
    layout_->countRevision();
  }
  refreshList();
}

void ManageStorepointsDlg::onTrackNewestClick(wxCommandEvent&) {
  if (trackNewest->GetValue()) {
    // Switching tracking on hands over the project's current storepoint as the one to follow from
    // now on.
    layout_->trackNewestStorepoint(project_->currentStorepoint());
  } else {
    layout_->stopTrackingNewest();
  }
  // The role texts are derived from the layout, so the rows are rebuilt to match the new tracking
  // state.
  refreshList();
  updateButtons();
}

// Blocks until the dialog closes. The result of ShowModal is not needed, since changes have
// already been applied by then; the callback can run while the dialog is still open, once for each
// activation.
void run_manage_storepoints(Project& project, tvx::Layout& layout, std::function<void()> storepointSwitched,
                            wxWindow* parent) {
  ManageStorepointsDlg dialog(&project, &layout, std::move(storepointSwitched), parent);
  dialog.ShowModal();
}

} // namespace tvx::ui::wx
