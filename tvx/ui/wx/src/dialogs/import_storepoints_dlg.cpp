/*
 * Lets the user tick storepoints of a project in a sortable list and returns the ticked ones. The
 * constructor sets the starting sort, then builds the controls, which ends with filling the list.
 * A click on a column header changes the sort and refills the list, carrying the ticks over by
 * storepoint address. Rows hold pointers to storepoints owned by the project, so the project must
 * outlive the dialog's use of them.
 */
#include "tvx/ui/wx/dialogs/import_storepoints_dlg.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace tvx::ui::wx {

// Both project and layout must be non-null: they are dereferenced without a check while the
// controls are built and the list is filled.
ImportStorepointsDlg::ImportStorepointsDlg(const Project* project, const tvx::Layout* layout, const wxString& path,
                                           wxWindow* parent, const wxString& caption, const wxSize& size)
    : project_(project), layout_(layout), path_(path) {
  // Sort columns count from 0 at "Storepoint", so 2 is "Creation Date". This must be set before
  // createControls, which already fills the list in this order.
  sort_.column = 2;
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                   wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL, "dialog");
  createControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
}

void ImportStorepointsDlg::createControls() {
  const int border = FromDIP(3);
  auto* top = new wxBoxSizer(wxVERTICAL);
  titleText = new wxStaticText(this, wxID_STATIC, "<project name>");
  top->Add(titleText, 0, wxTOP | wxLEFT | wxRIGHT, border);
  top->Add(0, FromDIP(1));
  fileText = new wxStaticText(this, wxID_STATIC, "<filename>");
  top->Add(fileText, 0, wxLEFT | wxRIGHT, border);
  // Larger than 250 x 92: GTK's taller rows would show barely two.
  list = new wxDataViewListCtrl(this, listId, wxDefaultPosition, FromDIP(wxSize(360, 140)), 0);
  top->Add(list, 1, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, border);
  auto* buttons = new wxStdDialogButtonSizer;
  importButton = new wxButton(this, wxID_OK, "&Import");
  buttons->AddButton(importButton);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, border);
  SetSizer(top);

  list->Bind(wxEVT_DATAVIEW_ITEM_VALUE_CHANGED, [this](wxDataViewEvent&) { updateImportButton(); });
  list->Bind(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK,
             [this](wxDataViewEvent& event) { sortByColumn(event.GetColumn()); });

  wxFont bold = titleText->GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  titleText->SetFont(bold);
  titleText->SetLabel(wxString::FromUTF8(project_->title()));
  // An empty title is hidden so that it takes no room above the file name.
  if (project_->title().empty()) {
    top->Hide(titleText);
  }
  fileText->SetLabel(wxFileName(path_).GetFullName());
  list->AppendToggleColumn("Import", wxDATAVIEW_CELL_ACTIVATABLE, wxCOL_WIDTH_AUTOSIZE, wxALIGN_CENTER,
                           wxDATAVIEW_COL_RESIZABLE);
  // The name is shown, not edited: an edited text would not be used.
  list->AppendTextColumn("Storepoint", wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_DEFAULT, wxALIGN_LEFT,
                         wxDATAVIEW_COL_RESIZABLE);
  list->AppendTextColumn("Data Date", wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_DEFAULT, wxALIGN_LEFT,
                         wxDATAVIEW_COL_RESIZABLE);
  list->AppendTextColumn("Creation Date", wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_DEFAULT, wxALIGN_LEFT,
                         wxDATAVIEW_COL_RESIZABLE);
  // Comes last because it needs the columns for its rows and the Import button for the final
  // update.
  populateList();
}

// List columns include the tick column, sort columns do not. A click on "Data Date", list column
// 2, therefore becomes sort column 1, and a click on the tick column 0 is ignored.
void ImportStorepointsDlg::sortByColumn(int column) {
  if (column < 1 || column > 3) {
    return;
  }
  sort_.clickColumn(column - 1);
  populateList();
}

// Returns the ticked storepoints in project order, whatever the current sort: the second loop
// walks the project and keeps what the first one collected.
std::vector<const Storepoint*> ImportStorepointsDlg::selectedStorepoints() const {
  std::vector<const Storepoint*> checked;
  for (unsigned row = 0; row < static_cast<unsigned>(list->GetItemCount()); ++row) {
    if (list->GetToggleValue(row, 0)) {
      checked.push_back(reinterpret_cast<const Storepoint*>(list->GetItemData(list->RowToItem(static_cast<int>(row)))));
    }
  }
  std::vector<const Storepoint*> ordered;
  for (const auto& storepoint : project_->storepoints()) {
    if (std::find(checked.begin(), checked.end(), storepoint.get()) != checked.end()) {
      ordered.push_back(storepoint.get());
    }
  }
  return ordered;
}

void ImportStorepointsDlg::populateList() {
  list->Freeze();
  // Must be read before DeleteAllItems, which discards the ticks along with the rows. On the first
  // call the list is empty, so nothing is ticked.
  const std::vector<const Storepoint*> checked = selectedStorepoints();
  list->DeleteAllItems();
  // The order comes from the sort state; the rows are rebuilt rather than moved, so each tick is
  // restored by finding the storepoint's address among the saved ones.
  for (const Storepoint* storepoint : storepoint_list_order(*project_, sort_)) {
    wxVector<wxVariant> values;
    values.push_back(wxVariant(std::find(checked.begin(), checked.end(), storepoint) != checked.end()));
    values.push_back(wxVariant(wxString::FromUTF8(storepoint->getName())));
    values.push_back(wxVariant(wxString::FromUTF8(storepoint_list_date_text(*layout_, storepoint->getDataDate()))));
    values.push_back(wxVariant(wxString::FromUTF8(storepoint_creation_text(*layout_, storepoint->getCreationTime()))));
    // The address stored here is what selectedStorepoints reads back, so it does not depend on the
    // row number or the shown text.
    list->AppendItem(values, reinterpret_cast<wxUIntPtr>(storepoint));
  }
  list->Thaw();
  updateImportButton();
}

// One tick is enough to enable Import, and the loop ends there. An empty list disables it.
void ImportStorepointsDlg::updateImportButton() {
  bool any = false;
  for (unsigned row = 0; row < static_cast<unsigned>(list->GetItemCount()) && !any; ++row) {
    any = list->GetToggleValue(row, 0);
  }
  importButton->Enable(any);
}

} // namespace tvx::ui::wx
