/*
 * Shows the resource library in a sortable list and lets the user add, edit, delete or create
 * resources from an activity code. The dialog changes nothing in the project itself: each action
 * goes to edits_, and refreshList then copies the resulting rows into rows_, which the virtual
 * list reads by index. The list's item count and rows_ therefore have to change together. On OK,
 * run_resource_library_dialog hands the collected changes to its caller; on any other answer they
 * are dropped.
 */
#include "tvx/ui/wx/dialogs/resource_library_dialog.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/add_edit_resource_dialog.hpp"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <algorithm>
#include <string>
#include <unordered_map>

namespace tvx::ui::wx {

namespace {

// A virtual report list over the dialog's rows: texts are asked for as the
// rows show, so a library of thousands fills at once.
class ResourceLibraryListView final : public wxListView {
public:
  ResourceLibraryListView(ResourceLibraryDialog* dialog, wxWindow* parent)
      : wxListView(parent, ResourceLibraryDialog::listId, wxDefaultPosition, wxDefaultSize,
                   wxLC_REPORT | wxLC_VIRTUAL, wxDefaultValidator, "listCtrl"),
        dialog_(dialog) {}

  // Called while painting, with item as an index into rows_. rowResource throws for an index out
  // of range, so the item count must not exceed rows_.
  wxString OnGetItemText(long item, long column) const override {
    return wxString::FromUTF8(resource_library_cell_text(*dialog_->rowResource(item), static_cast<int>(column)));
  }
  int OnGetItemColumnImage(long item, long column) const override {
    return column == 0 ? resource_library_icon_index(*dialog_->rowResource(item)) : -1;
  }

  // Sizes the columns as the list's own auto-size does (the first to its
  // cells, the others to their cells and header, the last also to the spare
  // width), but over every row with one drawing context and each distinct
  // text measured once: the toolkit builds a context per cell, fetches a
  // whole row per cell, and on long lists stops after a time limit, so its
  // widths depended on the machine's speed.
  void fitColumns() {
    wxWindow* rows = GetTargetWindow();
    // One context with the rows' font serves all measurements, so the widths match what is drawn.
    wxClientDC dc(rows);
    dc.SetFont(rows->GetFont());
    const auto measure = [&](const std::string& text) {
      // The cache is keyed by text alone and outlives the call, so it holds only as long as the
      // list's font stays the same.
      auto found = textWidths_.find(text);
      if (found == textWidths_.end()) {
        found = textWidths_.emplace(text, dc.GetTextExtent(wxString::FromUTF8(text)).x).first;
      }
      return found->second;
    };
    const long count = GetItemCount();
    const int columns = GetColumnCount();
    for (int column = 0; column < columns; ++column) {
      int widest = autosize_margin;
      if (column > 0) {
        wxListItem header;
        header.SetMask(wxLIST_MASK_TEXT);
        GetColumn(column, header);
        // A header 80 wide asks for 80 + 10 + 12 = 102, and the closing margin below makes it 112.
        widest = std::max(widest, measure(header.GetText().utf8_string()) + autosize_margin + 2 * header_extra_width);
      }
      for (long row = 0; row < count; ++row) {
        const Resource& resource = *dialog_->rowResource(row);
        int width = 0;
        // The icon is in the first column only; its width counts even where the name is empty.
        if (column == 0) {
          width += GetImages(wxIMAGE_LIST_SMALL)->GetImageLogicalSize(this, resource_library_icon_index(resource)).x + image_margin;
        }
        const std::string text = resource_library_cell_text(resource, column);
        if (!text.empty()) {
          width += measure(text);
        }
        widest = std::max(widest, width);
      }
      int width = widest + autosize_margin;
      // Earlier columns already have their new widths at this point. With 600 available and 500
      // used by them, a last column needing 70 gets 100; if they leave less than 70, it keeps 70.
      if (column > 0 && column == columns - 1) {
        int spare = rows->GetClientSize().x;
        for (int before = 0; before < column && spare > 0; ++before) {
          spare -= GetColumnWidth(before);
        }
        width = std::max(width, spare);
      }
      SetColumnWidth(column, width);
    }
  }

private:
  // The generic list's auto-size margins on GTK.
  static constexpr int autosize_margin = 10;
  static constexpr int header_extra_width = 6;
  static constexpr int image_margin = 5;

  ResourceLibraryDialog* dialog_;
  std::unordered_map<std::string, int> textWidths_;
};

} // namespace

// edits_ keeps a plain pointer to the layout's storepoint, which therefore has to outlive the
// dialog.
ResourceLibraryDialog::ResourceLibraryDialog(tvx::Layout& layout, wxWindow* parent, const wxString& caption,
                                             const wxSize& size)
    : layout_(&layout), edits_(*layout.getStorepoint()) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  Create(parent, dialogId, caption, wxDefaultPosition, size,
         wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL, "dialog");
  createControls();
  GetSizer()->SetSizeHints(this);
  // May widen and shift the dialog, so centring follows it.
  showColumnsWhole();
  Centre(wxBOTH);

  list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { updateRowButtons(); });
  list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { updateRowButtons(); });
  // This event can also come while the list is being destroyed. closing_ then keeps the handler
  // away from buttons that may already be gone.
  list->Bind(wxEVT_LIST_DELETE_ALL_ITEMS, [this](wxListEvent&) {
    if (closing_) {
      return;
    }
    deleteButton->Disable();
    editButton->Disable();
  });
  // The list does no sorting itself: the column goes to edits_, and the rows are fetched again in
  // the new order.
  list->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) {
    edits_.setSortColumn(event.GetColumn());
    refreshList();
  });
  addButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onAdd(); });
  deleteButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onDelete(); });
  editButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onEdit(); });
  createFromCodeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onCreateFromCode(); });
}

void ResourceLibraryDialog::createControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  auto* first = new wxBoxSizer(wxHORIZONTAL);
  top->Add(first, 1, wxEXPAND, 0);
  list = new ResourceLibraryListView(this, this);
  list->SetMinSize(wxSize(-1, ConvertDialogToPixels(wxSize(0, 154)).y));
  first->Add(list, 7, wxEXPAND | wxALL, border);
  auto* column = new wxBoxSizer(wxVERTICAL);
  first->Add(column, 1, 0, 0);
  addButton = new wxButton(this, addId, "Add", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
  column->Add(addButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
  deleteButton =
      new wxButton(this, deleteId, "Delete", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
  column->Add(deleteButton, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, border);
  editButton = new wxButton(this, editId, "Edit", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
  column->Add(editButton, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, border);
  column->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);

  auto* second = new wxBoxSizer(wxHORIZONTAL);
  top->Add(second, 0, wxEXPAND, 0);
  createFromCodeButton = new wxButton(this, createFromCodeId, "Create from Code", wxDefaultPosition, wxDefaultSize, 0,
                                      wxDefaultValidator, "button");
  second->Add(createFromCodeButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  auto* buttons = new wxStdDialogButtonSizer;
  okButton = new wxButton(this, wxID_OK, "&OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
  buttons->AddButton(okButton);
  buttons->AddButton(
      new wxButton(this, wxID_CANCEL, "&Cancel", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button"));
  buttons->Realize();
  okButton->SetDefault();
  // Stays disabled until updateOkButton finds a change.
  okButton->Disable();
  second->Add(buttons, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);

  const wxSize icon(20, 20);
  wxVector<wxBitmapBundle> icons;
  // The order is that of resource_library_icon_index: 0 for labor, 1 for non-labor, 2 for
  // material. The images must be set before refreshList, because fitColumns asks for their width.
  for (const char* name : {"icon-worker-30.svg", "icon-crane-48.svg", "icon-brick-wall-30.svg"}) {
    icons.push_back(BitmapManager::getSvgBitmapBundle(name, icon));
  }
  list->SetSmallImages(icons);
  // The position of a title is the column number used by resource_library_cell_text and by the
  // sorting in shownResources; all three have to change together.
  for (const char* title : {"Name", "Type", "Maximum", "Billing Method", "Rate", "Cost Per Use"}) {
    list->AppendColumn(title);
  }
  refreshList();
  updateRowButtons();
}

// Widens the dialog by the width its columns lack, up to nine tenths of the screen's usable width.
// With columns of 900 in a list of 600, a dialog of 700 and a screen of 1000, room is 200, so it
// grows by 200 and not 300.
void ResourceLibraryDialog::showColumnsWhole() {
  int columns = 0;
  for (int column = 0; column < list->GetColumnCount(); ++column) {
    columns += list->GetColumnWidth(column);
  }
  const int shown = list->GetClientSize().x;
  const int room = wxDisplay(this).GetClientArea().GetWidth() * 9 / 10 - GetSize().x;
  const int grow = std::min(columns - shown, room);
  if (rows_.empty() || grow <= 0) {
    return;
  }
  // Only wider: the height the user gave it stays, the minimum size too (a
  // narrower library later may be shown narrower again), and the dialog
  // moves left as far as it must to stay on the screen.
  const wxRect area = wxDisplay(this).GetClientArea();
  wxRect bounds = GetRect();
  bounds.width += grow;
  // GetRight is the last pixel inside, hence the 1. On a screen from 0 to 999, a dialog at 250
  // widened to 900 moves to 100.
  bounds.x = std::max(area.x, std::min(bounds.x, area.GetRight() + 1 - bounds.width));
  SetSize(bounds);
  // Gives the list its new width first; fitColumns below reads that width to find the spare room.
  Layout();
  // The last column takes the list's spare width again.
  static_cast<ResourceLibraryListView*>(list)->fitColumns();
}

// The reference points into rows_ and ends with the next refresh or deletion, so a caller that
// goes on to change the list needs a copy.
const ResourceLibraryEdits::ResourcePointer& ResourceLibraryDialog::rowResource(long row) const {
  return rows_.at(static_cast<std::size_t>(row));
}

void ResourceLibraryDialog::refreshList() {
  list->Freeze();
  // The virtual list remembers selection by index. Left selected, a row would stand for another
  // resource once rows_ is replaced.
  for (long row = list->GetFirstSelected(); row != -1; row = list->GetNextSelected(row)) {
    list->Select(row, false);
  }
  rows_ = edits_.shownResources();
  // Follows the assignment of rows_ directly, so that index and row agree at the next paint.
  list->SetItemCount(static_cast<long>(rows_.size()));
  if (!rows_.empty()) {
    static_cast<ResourceLibraryListView*>(list)->fitColumns();
    // During construction the dialog is not shown yet, and the constructor makes this call itself.
    if (IsShown()) {
      showColumnsWhole();
    }
  } else {
    // An empty library still shows its headers whole ("Billing Method",
    // "Cost Per Use"), not cut at the toolkit's default width.
    for (int column = 0; column < list->GetColumnCount(); ++column) {
      list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
    }
  }
  list->Refresh();
  list->Thaw();
  updateRowButtons();
}

// Rows come in ascending order, which onDelete relies on.
std::vector<long> ResourceLibraryDialog::selectedRows() const {
  std::vector<long> rows;
  for (long row = list->GetFirstSelected(); row != -1; row = list->GetNextSelected(row)) {
    rows.push_back(row);
  }
  return rows;
}

// Deleting works on several rows at once, editing on exactly one.
void ResourceLibraryDialog::updateRowButtons() {
  const auto count = selectedRows().size();
  deleteButton->Enable(count >= 1);
  editButton->Enable(count == 1);
}

// Follows the net state of the edits, so OK is disabled again when an added resource is deleted or
// an edit is undone.
void ResourceLibraryDialog::updateOkButton() { okButton->Enable(edits_.hasChanges()); }

void ResourceLibraryDialog::onAdd() {
  const auto names = edits_.namesInUse();
  AddEditResourceDialog editor(AddEditResourceDialog::add, names, this, "Add Resource");
  if (editor.ShowModal() == wxID_OK) {
    if (auto resource = editor.resource()) {
      edits_.add(std::move(resource));
      refreshList();
    }
  }
  updateOkButton();
}

void ResourceLibraryDialog::onEdit() {
  const auto rows = selectedRows();
  if (rows.size() == 1) {
    // A copy of the pointer, as refreshList replaces rows_ while the resource is still in use.
    const auto shown = rowResource(rows.front());
    const auto names = edits_.namesInUseForEditing(shown);
    AddEditResourceDialog editor(AddEditResourceDialog::edit, names, this, "Edit Resource");
    editor.setResource(shown);
    if (editor.ShowModal() == wxID_OK) {
      // False means nothing changed or the editor gave no resource, so the list keeps its rows and
      // selection.
      if (edits_.edit(shown, editor.resource())) {
        refreshList();
      }
    }
  }
  updateOkButton();
}

void ResourceLibraryDialog::onDelete() {
  auto rows = selectedRows();
  std::vector<ResourceLibraryEdits::ResourcePointer> doomed;
  // The pointers are gathered before any row is erased, while the indexes still fit.
  for (const long row : rows) {
    doomed.push_back(rowResource(row));
  }
  edits_.remove(doomed);
  list->Freeze();
  // Erasing from the back keeps the smaller indexes right: of rows 2 and 5, 5 goes first, as
  // removing 2 would shift it to 4.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    list->Select(*row, false);
    rows_.erase(rows_.begin() + *row);
  }
  // The remaining rows keep their order; nothing is sorted again.
  list->SetItemCount(static_cast<long>(rows_.size()));
  list->Refresh();
  list->Thaw();
  updateRowButtons();
  updateOkButton();
}

void ResourceLibraryDialog::onCreateFromCode() {
  wxArrayString names;
  // The names are added in the order of the codes, without sorting, so the chosen position is the
  // index createFromCode expects.
  for (const auto& code : layout_->getStorepoint()->activityCodes()) {
    names.Add(wxString::FromUTF8(code.name()));
  }
  wxSingleChoiceDialog choice(this,
                              "Resources will be created matching the Activity Code's Values of the\n"
                              "selected Activity Code. Activities will be assigned to the newly created\n"
                              "Resources matching the equivalent Activity Code Value assignments.",
                              "Select Activity Code", names);
  if (choice.ShowModal() != wxID_OK) {
    return;
  }
  if (edits_.createFromCode(choice.GetSelection())) {
    refreshList();
  }
  updateOkButton();
}

// Destroys the child windows while the dialog's members still exist. Left to the base class, the
// list would outlive rows_, which it reads through dialog_.
ResourceLibraryDialog::~ResourceLibraryDialog() {
  closing_ = true;
  DestroyChildren();
}

// Meant to be called once, at the end: the pending assignments are moved out of edits_.
ResourceLibraryChanges ResourceLibraryDialog::takeChanges() {
  return ResourceLibraryChanges{edits_.addedResources(), edits_.deletedResources(), edits_.editedResources(),
                                edits_.takePendingAssignments()};
}

// No value means the dialog was left without OK; a value is for the caller to apply.
std::optional<ResourceLibraryChanges> run_resource_library_dialog(tvx::Layout& layout, wxWindow* parent) {
  ResourceLibraryDialog dialog(layout, parent);
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  return dialog.takeChanges();
}

} // namespace tvx::ui::wx
