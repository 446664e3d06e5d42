/*
 * Runs the dialog that lists a project's layouts with a tick for shown and an editable name.
 * Create, import, rename and delete go through state_, which holds them as pending changes, and
 * fillLayoutList then rebuilds the rows from it. Each row carries its layout's address as item
 * data, while ticks pass between rebuilds as uuids. The tick handler keeps at least one layout
 * shown. Rename takes a detour: the in-place editor's result is vetoed and handled after the
 * editor has closed.
 */
#include "tvx/ui/wx/dialogs/layout_manager.hpp"

#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/project/layout_set.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/layout_icon.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"
#include "tvx/ui/wx/dialogs/create_layout_dlg.hpp"
#include "tvx/ui/wx/dialogs/import_layouts_dlg.hpp"
#include "tvx/ui/wx/progress_dialog.hpp"
#include "tvx/ui/wx/widgets/error_tip.hpp"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/utils.h>

#include <algorithm>

namespace tvx::ui::wx {

namespace {

// Serves as the default chooseImportFile hook. A cancelled chooser gives no value, which makes
// OnImportClick stop before any loading.
std::optional<wxString> choose_layout_import_file(wxWindow& parent) {
  wxFileDialog chooser(&parent, "Choose a file", wxEmptyString, wxEmptyString, "Tarvena files (*.tqd)|*.tqd",
                       wxFD_OPEN);
  if (chooser.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  return chooser.GetPath();
}

} // namespace

// The project must not be null, as state_ is built from it by reference. activeLayout may be null
// here; it is just kept as the fallback for OnCreateClick. The file chooser, bell, warning tip and
// rename editor are stored as callables, and their callers test them first, so an empty one skips
// its step.
LayoutManager::LayoutManager(Project* project, tvx::Layout* activeLayout, wxWindow* parent, const wxString& caption,
                             const wxSize& size)
    : chooseImportFile(choose_layout_import_file), bell([] { wxBell(); }), state_(*project),
      activeLayout_(activeLayout) {
  warningTip = [this](int row, const wxString& title, const wxString& message) {
    // The tip points at the row's tick cell. When the row gives no valid item, no rectangle is
    // passed and the tip belongs to the list as a whole.
    const wxDataViewItem item = layoutList->RowToItem(row);
    const wxRect cell = item.IsOk() ? layoutList->GetItemRect(item, layoutList->GetColumn(0)) : wxRect();
    show_error_tip(layoutList, title, message, wxART_WARNING, item.IsOk() ? &cell : nullptr);
  };
  startRenameEditor = [this] {
    const int row = selectedRow();
    if (row >= 0) {
      layoutList->EditItem(layoutList->RowToItem(row), layoutList->GetColumn(1));
    }
  };
  // Keeps command events of the dialog's controls from travelling on to the parent window's
  // handlers.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  Bind(wxEVT_BUTTON, &LayoutManager::OnShowAllClick, this, showAllId);
  Bind(wxEVT_BUTTON, &LayoutManager::OnShowOnlySelectedClick, this, showOnlySelectedId);
  Bind(wxEVT_BUTTON, &LayoutManager::OnCreateClick, this, createId);
  Bind(wxEVT_BUTTON, &LayoutManager::OnDeleteClick, this, deleteId);
  Bind(wxEVT_BUTTON, &LayoutManager::OnRenameClick, this, renameId);
  Bind(wxEVT_BUTTON, &LayoutManager::OnImportClick, this, importId);
  // These binds need CreateControls to have run, since that is where layoutList is created.
  layoutList->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &LayoutManager::OnSelectionChanged, this);
  layoutList->Bind(wxEVT_DATAVIEW_ITEM_EDITING_DONE, &LayoutManager::OnItemEditingDone, this);
  layoutList->Bind(wxEVT_DATAVIEW_ITEM_VALUE_CHANGED, &LayoutManager::OnItemValueChanged, this);
  // The order of the two columns is a rule for the rest of the class: ticks are read and written
  // as column 0, names are edited as column 1.
  wxDataViewColumn* shown = layoutList->AppendToggleColumn("Shown", wxDATAVIEW_CELL_ACTIVATABLE, wxCOL_WIDTH_AUTOSIZE,
                                                           wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE);
  shown->SetAlignment(wxALIGN_CENTER);
  layoutList->AppendIconTextColumn("Layout", wxDATAVIEW_CELL_EDITABLE, wxCOL_WIDTH_DEFAULT, wxALIGN_LEFT,
                                   wxDATAVIEW_COL_RESIZABLE);
  // The list has no rows yet to read ticks from, so the first fill gets them explicitly. Without a
  // layout set the vector stays empty and each row starts unticked.
  std::vector<boost::uuids::uuid> active;
  if (!project->layoutSets().empty()) {
    active = project->activeLayoutSet().layouts;
  }
  fillLayoutList(active);
}

LayoutManager::~LayoutManager() = default;

// Creates the widgets as children of the dialog, which destroys them with itself; the member
// pointers do not own them. Proportion 1 on the list and its enclosing sizers gives the list the
// extra space when the dialog grows, while the button column keeps its width.
void LayoutManager::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  layoutList = new wxDataViewListCtrl(this, layoutListId, wxDefaultPosition, ConvertDialogToPixels(wxSize(200, 150)));
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  top->Add(body, 1, wxEXPAND, 0);
  auto* left = new wxBoxSizer(wxVERTICAL);
  body->Add(left, 1, wxEXPAND, 0);
  left->Add(layoutList, 1, wxEXPAND | wxALL, border);
  auto* showRow = new wxBoxSizer(wxHORIZONTAL);
  left->Add(showRow, 0, 0, 0);
  showRow->Add(new wxButton(this, showAllId, "Show All"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM,
               border);
  showOnlySelectedButton = new wxButton(this, showOnlySelectedId, "Show Only Selected");
  showRow->Add(showOnlySelectedButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, border);
  auto* right = new wxBoxSizer(wxVERTICAL);
  body->Add(right, 0, 0, 0);
  createButton = new wxButton(this, createId, "Create");
  deleteButton = new wxButton(this, deleteId, "Delete");
  renameButton = new wxButton(this, renameId, "Rename");
  importButton = new wxButton(this, importId, "Import");
  right->Add(createButton, 0, wxEXPAND | wxALL, border);
  right->Add(deleteButton, 0, wxEXPAND | wxALL, border);
  right->Add(renameButton, 0, wxEXPAND | wxALL, border);
  const wxSize spacer = ConvertDialogToPixels(wxSize(3, 3));
  right->Add(spacer.x, spacer.y, 0, wxALIGN_CENTER_HORIZONTAL, 0);
  right->Add(importButton, 0, wxEXPAND | wxALL, border);
  top->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0, wxEXPAND, 0);
  top->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, border);
}

// Gives -1 when nothing is selected; callers test for a negative row.
int LayoutManager::selectedRow() const {
  const wxDataViewItem item = layoutList->GetSelection();
  return item.IsOk() ? layoutList->ItemToRow(item) : -1;
}

// Turns the row's item data back into the pointer that fillLayoutList stored there. It may be
// dereferenced just as long as that layout lives, so rows have to be rebuilt after a removal.
tvx::Layout* LayoutManager::selectedLayout() const {
  const wxDataViewItem item = layoutList->GetSelection();
  return item.IsOk() ? reinterpret_cast<tvx::Layout*>(layoutList->GetItemData(item)) : nullptr;
}

// Dereferences the layout behind each ticked row, so it must run before any of them is destroyed.
// The uuids it returns stay usable after the rows are gone.
std::vector<boost::uuids::uuid> LayoutManager::shownLayoutUuids() const {
  std::vector<boost::uuids::uuid> shown;
  for (int row = 0; row < layoutList->GetItemCount(); ++row) {
    if (layoutList->GetToggleValue(row, 0)) {
      shown.push_back(reinterpret_cast<const tvx::Layout*>(layoutList->GetItemData(layoutList->RowToItem(row)))
                          ->getUuid());
    }
  }
  return shown;
}

// Rebuilds the rows from the pending state. Passed uuids decide the ticks; without an argument the
// present ticks are carried over. A uuid that matches no listed layout has no effect.
void LayoutManager::fillLayoutList(std::optional<std::vector<boost::uuids::uuid>> shown) {
  // Ticks and selection both come from the old rows, so they have to be read before
  // DeleteAllItems.
  const std::vector<boost::uuids::uuid> ticks = shown ? std::move(*shown) : shownLayoutUuids();
  const tvx::Layout* selected = selectedLayout();
  layoutList->Freeze();
  layoutList->DeleteAllItems();
  for (tvx::Layout* layout : state_.listedLayouts()) {
    wxVector<wxVariant> values;
    values.push_back(wxVariant(std::find(ticks.begin(), ticks.end(), layout->getUuid()) != ticks.end()));
    wxVariant named;
    // The pending name is shown here, not the stored one, so a rename is visible before it reaches
    // the layout.
    named << wxDataViewIconText(wxString::FromUTF8(state_.shownName(*layout)),
                                BitmapManager::getSvgBitmapBundle(layout_icon_name(layout), wxSize(21, 21)));
    values.push_back(named);
    layoutList->AppendItem(values, reinterpret_cast<wxUIntPtr>(layout));
  }
  layoutList->Thaw();
  // The old selection is used as an address to compare and is not dereferenced, so it may belong
  // to a layout that has just been destroyed. In that case no row matches and nothing is selected.
  selectLayout(selected);
  updateButtons();
}

// Matches by address and stops at the first hit. A null layout skips the loop and leaves the
// selection as it is.
void LayoutManager::selectLayout(const tvx::Layout* layout) {
  for (int row = 0; layout != nullptr && row < layoutList->GetItemCount(); ++row) {
    const wxDataViewItem item = layoutList->RowToItem(row);
    if (reinterpret_cast<const tvx::Layout*>(layoutList->GetItemData(item)) == layout) {
      layoutList->Select(item);
      layoutList->EnsureVisible(item);
      break;
    }
  }
}

void LayoutManager::updateButtons() {
  const int rows = layoutList->GetItemCount();
  const bool selected = selectedRow() >= 0;
  // Two rows are required so that deleting one still leaves a layout in the list.
  deleteButton->Enable(rows >= 2 && selected);
  renameButton->Enable(rows >= 1 && selected);
  showOnlySelectedButton->Enable(rows >= 1 && selected);
}

// Writing to the store alone changes the value without telling the control, hence the second call.
void LayoutManager::setShown(int row, bool shown) {
  layoutList->GetStore()->SetValueByRow(wxVariant(shown), static_cast<unsigned>(row), 0);
  // Reported like a user's tick, so that the one-shown rule sees it.
  layoutList->GetStore()->RowValueChanged(static_cast<unsigned>(row), 0);
}

void LayoutManager::OnShowAllClick(wxCommandEvent&) {
  for (int row = 0; row < layoutList->GetItemCount(); ++row) {
    setShown(row, true);
  }
}

// With row 2 selected and rows 0 and 1 ticked, row 2 is ticked first and then 0 and 1 are cleared.
// In the opposite order, clearing the last tick would make OnItemValueChanged put it back and show
// its warning.
void LayoutManager::OnShowOnlySelectedClick(wxCommandEvent&) {
  const int selected = selectedRow();
  if (selected < 0) {
    return;
  }
  // The selected row first, so that no moment leaves nothing shown.
  if (!layoutList->GetToggleValue(selected, 0)) {
    setShown(selected, true);
  }
  for (int row = 0; row < layoutList->GetItemCount(); ++row) {
    if (row != selected && layoutList->GetToggleValue(row, 0)) {
      setShown(row, false);
    }
  }
}

// Enforces the one-shown rule after the fact: the tick has already been cleared when this runs, so
// an empty result means the event's row was the last one shown and gets its tick back.
void LayoutManager::OnItemValueChanged(wxDataViewEvent& event) {
  if (event.GetColumn() != 0) {
    return;
  }
  if (shownLayoutUuids().empty() && event.GetItem().IsOk()) {
    const int row = layoutList->ItemToRow(event.GetItem());
    layoutList->GetStore()->SetValueByRow(wxVariant(true), static_cast<unsigned>(row), 0);
    // This report leads back into the same handler, which then finds one shown layout and stops,
    // so the nesting ends after one level.
    layoutList->GetStore()->RowValueChanged(static_cast<unsigned>(row), 0);
    if (warningTip) {
      warningTip(row, "Cannot hide all layouts", "One layout must always be visible");
    }
  }
}

void LayoutManager::OnSelectionChanged(wxDataViewEvent&) { updateButtons(); }

void LayoutManager::OnRenameClick(wxCommandEvent&) {
  if (startRenameEditor) {
    startRenameEditor();
  }
}

// Takes over from the control: the veto stops it from writing the text into the row, and the name
// instead passes through renameSelectedLayout, whose refill shows the result.
void LayoutManager::OnItemEditingDone(wxDataViewEvent& event) {
  if (event.GetColumn() != 1) {
    return;
  }
  event.Veto();
  // The type is checked before the value is extracted, because the extraction below expects a
  // wxDataViewIconText.
  if (event.IsEditCancelled() || event.GetValue().GetType() != "wxDataViewIconText") {
    return;
  }
  wxDataViewIconText text;
  text << event.GetValue();
  // After the editor has closed: the check may open it again.
  CallAfter([this, name = text.GetText().utf8_string()] { renameSelectedLayout(name); });
}

// Applies a typed name to whichever layout is selected by the time the deferred call runs. An
// empty name or a missing selection just rings the bell.
void LayoutManager::renameSelectedLayout(const std::string& name) {
  tvx::Layout* layout = selectedLayout();
  if (layout == nullptr || name.empty()) {
    if (bell) {
      bell();
    }
    return;
  }
  switch (state_.rename(*layout, name)) {
  case LayoutRenameResult::Refused:
    if (bell) {
      bell();
    }
    return;
  case LayoutRenameResult::Unchanged:
    return;
  case LayoutRenameResult::Taken:
    wxMessageBox("A layout with this name already exists. Please choose a unique name.", "Rename Layout",
                 wxOK | wxICON_ERROR, this);
    // Opening the editor again starts another round through OnItemEditingDone, which goes on until
    // the name is free, unchanged or the edit is cancelled.
    if (startRenameEditor) {
      startRenameEditor();
    }
    return;
  case LayoutRenameResult::Renamed:
    // A full refill is needed because rows are sorted by name and the renamed one may move. Ticks
    // and selection carry over.
    fillLayoutList();
    return;
  }
}

void LayoutManager::OnDeleteClick(wxCommandEvent&) {
  tvx::Layout* layout = selectedLayout();
  if (layout == nullptr) {
    return;
  }
  if (wxMessageBox("Are you sure you want to permanently delete this layout?", "Delete Layout",
                   wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK) {
    return;
  }
  // The ticks are read while the rows still point at live layouts: a layout
  // the manager added is destroyed by its removal.
  std::vector<boost::uuids::uuid> ticks = shownLayoutUuids();
  // The uuid is read here, ahead of the removal, because layout may dangle right after it.
  std::erase(ticks, layout->getUuid());
  state_.remove(*layout);
  fillLayoutList(std::move(ticks));
  // Deleting the one shown layout leaves no tick. With rows A and B and just B ticked, deleting B
  // empties the list of ticks, so A in row 0 is ticked instead. The final refill reads that tick
  // back from the store.
  if (shownLayoutUuids().empty() && layoutList->GetItemCount() > 0) {
    layoutList->GetStore()->SetValueByRow(wxVariant(true), 0, 0);
    if (warningTip) {
      warningTip(0, "Cannot hide all layouts",
                 "This layout has been changed to shown due to the only shown layout having been deleted");
    }
    fillLayoutList();
  }
}

// The selected layout is the starting point for the dialog, or the active one when nothing is
// selected. reservedNames passes on the pending names, which the project itself does not hold yet.
void LayoutManager::OnCreateClick(wxCommandEvent&) {
  tvx::Layout* initial = selectedLayout();
  CreateLayoutDlg create(&state_.project(), initial != nullptr ? initial : activeLayout_, state_.reservedNames(), this,
                         "Create Layout", wxSize(267, 185));
  if (create.ShowModal() != wxID_OK) {
    return;
  }
  std::unique_ptr<tvx::Layout> layout = create.takeLayout();
  if (!layout) {
    return;
  }
  std::vector<boost::uuids::uuid> shown = shownLayoutUuids();
  // The uuid is noted before ownership moves to state_, after which the local pointer is null. The
  // new layout therefore appears ticked.
  shown.push_back(layout->getUuid());
  state_.addNew(std::move(layout));
  fillLayoutList(shown);
}

void LayoutManager::OnImportClick(wxCommandEvent&) {
  const std::optional<wxString> path = chooseImportFile ? chooseImportFile(*this) : std::nullopt;
  if (!path) {
    return;
  }
  importFrom(*path);
}

// Loads another project file, lets the user pick layouts from it and adds adjusted copies to the
// pending state. A null result, a cancelled choice or an exception ends the import with a message
// or quietly; nothing is thrown to the caller.
void LayoutManager::importFrom(const wxString& path) {
  // Owns the loaded project until the function returns. It has to outlive the chooser and the
  // copying, since importCopy still reads the source layout's storepoint and filters.
  std::unique_ptr<Project> source;
  try {
    ProgressDialog progress(wxEmptyString, this);
    progress.Show();
    {
      // Nothing else may be clicked while the file loads.
      wxWindowDisabler disabler(&progress);
      source = load_tarvena_project_from_path(
          std::filesystem::path(path.utf8_string()),
          FileProgress([&progress](double fraction, std::string_view text) {
            progress.update(fraction, text);
            return true;
          }));
    }
    // The disabler's scope has ended by now, so the dialog is enabled again before a message box
    // or the chooser opens on top of it.
    progress.Hide();
    if (!source) {
      wxMessageBox("The file could not be opened for importing", "Import Error", wxOK | wxICON_ERROR, this);
      return;
    }
    ImportLayoutsDlg chooser(source.get(), path, this);
    if (chooser.ShowModal() != wxID_OK) {
      return;
    }
    std::vector<boost::uuids::uuid> shown = shownLayoutUuids();
    for (const tvx::Layout* layout : chooser.getSelectedLayouts()) {
      // Each copy is added before the next is made, so its name counts as taken for the following
      // ones. If Gantt exists, an imported Gantt becomes Gantt 1, and a second imported layout
      // called Gantt 1 then becomes Gantt 2.
      tvx::Layout* added = state_.addNew(state_.importCopy(*const_cast<tvx::Layout*>(layout)));
      shown.push_back(added->getUuid());
    }
    fillLayoutList(shown);
  } catch (const deserialization_user_error& error) {
    // The more specific handler stands first, as handlers are tried in order; its text is meant
    // for the user and is shown without the general introduction.
    TVX_LOG_ERROR("User visible error deserializing project: {}", error.what());
    wxMessageBox(wxString::FromUTF8(error.what()), "Could not open project", wxOK | wxICON_WARNING, this);
  } catch (const std::exception& error) {
    TVX_LOG_ERROR("Unknown error deserializing project: {}", error.what());
    wxMessageBox("Encountered an error trying to load project.\n\nError Details: " + wxString::FromUTF8(error.what()),
                 "Could not open project", wxOK | wxICON_WARNING, this);
  }
}

} // namespace tvx::ui::wx
