/*
 * Shows the layouts of a source project in a list with tick boxes and reports which ones were
 * ticked. The constructor creates the window and then the controls, and filling the list is the
 * last step of that. Each row carries the address of its layout as item data, which is how a tick
 * is turned back into a layout. The Import button depends on at least one tick, so filling the
 * list and changing ticks both lead to a recount. The layouts stay owned by the project, which
 * must outlive the use of these pointers.
 */
#include "tvx/ui/wx/dialogs/import_layouts_dlg.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/layout_icon.hpp"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace tvx::ui::wx {

namespace {

} // namespace

// The window id, position and style arguments are ignored in favour of fixed values. The source
// may be null, which gives a dialog with no title and no rows.
ImportLayoutsDlg::ImportLayoutsDlg(const Project* source, wxString path, wxWindow* parent, wxWindowID,
                                   const wxString& caption, const wxPoint&, const wxSize& size, long)
    : source_(source), path_(std::move(path)), nameLess_(layout_name_less) {
  // Keeps command events of the controls from propagating to the parent window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialog");
  Bind(wxEVT_BUTTON, &ImportLayoutsDlg::onSelectAll, this, selectAllId);
  Bind(wxEVT_BUTTON, &ImportLayoutsDlg::onSelectNone, this, selectNoneId);
  CreateControls();
  // Needs the sizer that CreateControls installs; it fits the window to its contents and makes
  // that the minimum size.
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
}

ImportLayoutsDlg::~ImportLayoutsDlg() = default;

void ImportLayoutsDlg::CreateControls() {
  topSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(topSizer);
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  titleText = new wxStaticText(this, wxID_STATIC, "<project name>");
  topSizer->Add(titleText, 0, wxLEFT | wxRIGHT | wxTOP, border);
  topSizer->Add(0, ConvertDialogToPixels(wxSize(0, 1)).y, 0, wxALIGN_CENTER_HORIZONTAL, 0);
  fileNameText = new wxStaticText(this, wxID_STATIC, "<filename>");
  topSizer->Add(fileNameText, 0, wxLEFT | wxRIGHT, border);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  topSizer->Add(row, 0, 0, 0);
  row->Add(new wxButton(this, selectAllId, "Select All"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP,
           border);
  row->Add(new wxButton(this, selectNoneId, "Select None"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP,
           border);
  layoutList = new wxDataViewListCtrl(this, layoutListId, wxDefaultPosition, ConvertDialogToPixels(wxSize(200, 150)),
                                      wxDV_NO_HEADER);
  topSizer->Add(layoutList, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, border);
  auto* buttons = new wxStdDialogButtonSizer();
  importButton = new wxButton(this, wxID_OK, "&Import");
  buttons->AddButton(importButton);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  topSizer->Add(buttons, 0, wxEXPAND | wxALL, border);
  layoutList->Bind(wxEVT_DATAVIEW_ITEM_VALUE_CHANGED, [this](wxDataViewEvent&) { updateImportButton(); });

  titleText->SetFont(titleText->GetFont().Bold());
  const std::string title = source_ != nullptr ? source_->title() : std::string();
  titleText->SetLabel(wxString::FromUTF8(title));
  // Hidden rather than left blank, so that the sizer reserves no room for it.
  if (title.empty()) {
    topSizer->Hide(titleText);
  }
  fileNameText->SetLabel(wxFileName(path_).GetFullName());
  // Column 0 is the tick that the other methods read and write by number. Both columns must exist
  // before populateLayouts, whose rows supply one value for each.
  wxDataViewColumn* import = layoutList->AppendToggleColumn("Import", wxDATAVIEW_CELL_ACTIVATABLE,
                                                            wxCOL_WIDTH_AUTOSIZE, wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE);
  import->SetAlignment(wxALIGN_CENTER);
  layoutList->AppendIconTextColumn("Layout", wxDATAVIEW_CELL_EDITABLE, wxCOL_WIDTH_DEFAULT, wxALIGN_LEFT,
                                   wxDATAVIEW_COL_RESIZABLE);
  populateLayouts();
}

void ImportLayoutsDlg::populateLayouts() {
  layoutList->Freeze();
  std::vector<const tvx::Layout*> layouts;
  if (source_ != nullptr) {
    for (const auto& layout : source_->layouts()) {
      layouts.push_back(layout.get());
    }
  }
  layoutList->DeleteAllItems();
  // Descending order swaps the arguments instead of negating the result, which keeps the
  // comparison strict for equal names. As the sort is stable, layouts that compare equal keep
  // their project order in both directions.
  std::stable_sort(layouts.begin(), layouts.end(), [this](const tvx::Layout* a, const tvx::Layout* b) {
    return ascending_ ? nameLess_(a, b) : nameLess_(b, a);
  });
  for (const tvx::Layout* layout : layouts) {
    wxVector<wxVariant> values;
    // Rows start unticked, so refilling the list drops earlier ticks and leaves Import disabled.
    values.push_back(wxVariant(false));
    wxDataViewIconText text(wxString::FromUTF8(layout->getName()),
                            BitmapManager::getSvgBitmapBundle(layout_icon_name(layout), wxSize(21, 21)));
    wxVariant named;
    named << text;
    values.push_back(named);
    layoutList->AppendItem(values, reinterpret_cast<wxUIntPtr>(layout));
  }
  layoutList->Thaw();
  updateImportButton();
}

// Stops at the first ticked row; an empty list disables the button.
void ImportLayoutsDlg::updateImportButton() {
  bool any = false;
  for (int row = 0; row < layoutList->GetItemCount() && !any; ++row) {
    any = layoutList->GetToggleValue(row, 0);
  }
  importButton->Enable(any);
}

void ImportLayoutsDlg::tickAll(bool ticked) {
  wxDataViewListStore* store = layoutList->GetStore();
  for (unsigned row = 0; row < store->GetItemCount(); ++row) {
    // Writing to the store changes only the stored value; RowValueChanged then tells the view to
    // show it.
    store->SetValueByRow(wxVariant(ticked), row, 0);
    store->RowValueChanged(row, 0);
  }
  updateImportButton();
}

void ImportLayoutsDlg::onSelectAll(wxCommandEvent&) { tickAll(true); }
void ImportLayoutsDlg::onSelectNone(wxCommandEvent&) { tickAll(false); }

// The rows are in sorted order, so the ticked pointers are first collected and then looked up
// while walking the project. If the project holds Z before A and the list shows A before Z,
// ticking both returns Z, A.
std::vector<const tvx::Layout*> ImportLayoutsDlg::getSelectedLayouts() const {
  std::vector<const tvx::Layout*> ticked;
  for (int row = 0; row < layoutList->GetItemCount(); ++row) {
    if (layoutList->GetToggleValue(row, 0)) {
      ticked.push_back(reinterpret_cast<const tvx::Layout*>(layoutList->GetItemData(layoutList->RowToItem(row))));
    }
  }
  std::vector<const tvx::Layout*> chosen;
  if (source_ != nullptr) {
    for (const auto& layout : source_->layouts()) {
      if (std::find(ticked.begin(), ticked.end(), layout.get()) != ticked.end()) {
        chosen.push_back(layout.get());
      }
    }
  }
  return chosen;
}

} // namespace tvx::ui::wx
