/*
 * Lets the user edit filters and choose which are active in each layout, working on a
 * FilterWorkingSet so that the project stays unchanged until OK. Row i of the upper list stands
 * for filter i of the set, and row i of the lower list for active entry i of the layout chosen in
 * the combo box. Handlers change the set first, then bring the rows into line, then update the
 * buttons. run_filters_dialog shows the dialog and commits the set.
 */
#include "tvx/ui/wx/dialogs/filters_dlg.hpp"

#include "tvx/core/column/column_default_label.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"
#include "tvx/ui/wx/help_topics.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/create_filter_dlg.hpp"
#include "tvx/ui/wx/dialogs/edit_filter_action_dlg.hpp"

#include <wx/bmpcbox.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/gbsizer.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include <fmt/format.h>

#include <algorithm>

namespace tvx::ui::wx {

namespace {

// The width the name columns start with and never go below.
constexpr int filter_name_column_width = 150;

// Widens the list's first column, an icon of 20 beside a filter's name, so
// that the longest name shows whole instead of cut at the default width.
void fit_filter_name_column(wxDataViewListCtrl& list) {
  wxClientDC dc(&list);
  dc.SetFont(list.GetFont());
  int widest = 0;
  for (unsigned int row = 0; row < static_cast<unsigned int>(list.GetItemCount()); ++row) {
    wxVariant cell;
    list.GetValue(cell, row, 0);
    wxDataViewIconText shown;
    // The cell holds icon and text together in a variant, so it is unpacked to measure the text
    // alone.
    shown << cell;
    widest = std::max(widest, dc.GetTextExtent(shown.GetText()).x);
  }
  // The icon, the gap after it and the cell's padding on either side.
  const int wanted = widest + list.FromDIP(20 + 4 + 2 * 8);
  // At 100% scaling the allowance is 40 pixels: a name 200 wide gives a column of 240, while one
  // 100 wide would give 140 and is raised to 150. An empty list gets 150 too.
  list.GetColumn(0)->SetWidth(std::max(filter_name_column_width, wanted));
}

} // namespace

// The project is dereferenced to build the working set, so it must not be null. The size passed in
// is just a starting value, as Fit replaces it once the controls exist.
FiltersDlg::FiltersDlg(Project* project, tvx::Layout* layout, wxWindow* parent, const wxString& caption,
                       const wxSize& size)
    : project_(project), layout_(layout), workingSet_(*project) {
  // onDeleteClick asks its question through this callable, which returns true for Yes alone.
  confirmDelete = [this](const wxString& title, const wxString& text) {
    return wxMessageBox(text, title, wxYES_NO | wxICON_QUESTION, this) == wxYES;
  };
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
  createControls();
  GetSizer()->Fit(this);
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  bind_help_topic(*this, HelpTopic::Filters);
}

FiltersDlg::~FiltersDlg() = default;

void FiltersDlg::createControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* grid = new wxGridBagSizer(0, 0);
  grid->SetEmptyCellSize(ConvertDialogToPixels(wxSize(7, 12)));
  top->Add(grid, 1, wxEXPAND | wxALL, border);
  filterList = new wxDataViewListCtrl(this, filterListId, wxDefaultPosition, ConvertDialogToPixels(wxSize(200, 123)),
                                      wxDV_SINGLE | wxDV_VARIABLE_LINE_HEIGHT);
  grid->Add(filterList, wxGBPosition(0, 0), wxGBSpan(2, 1), wxEXPAND | wxALL, border);
  auto* filterButtons = new wxBoxSizer(wxVERTICAL);
  grid->Add(filterButtons, wxGBPosition(0, 1), wxDefaultSpan, wxALL, border);
  // Creates a button, puts it in the given sizer and returns it. The dialog owns the button as its
  // parent window.
  const auto button = [this, border](wxSizer* sizer, int id, const wxString& label) {
    auto* control = new wxButton(this, id, label);
    sizer->Add(control, 0, wxEXPAND | wxALL, border);
    return control;
  };
  createButton = button(filterButtons, createId, "Create...");
  editButton = button(filterButtons, editId, "Edit...");
  copyButton = button(filterButtons, copyId, "Copy");
  deleteButton = button(filterButtons, deleteId, "Delete");
  grid->AddGrowableRow(1);
  grid->AddGrowableCol(0);

  applyButton = new wxButton(this, applyId, "Apply Filter");
  applyButton->SetBitmap(BitmapManager::getSvgBitmapBundle("icon-thick-arrow-pointing-down.svg", wxSize(20, 20)));
  top->Add(applyButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);

  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  top->Add(lower, 0, wxEXPAND | wxALL, border);
  auto* left = new wxBoxSizer(wxVERTICAL);
  lower->Add(left, 1, wxEXPAND | wxALL, border);
  activeList = new wxDataViewListCtrl(this, activeListId, wxDefaultPosition, ConvertDialogToPixels(wxSize(400, 80)),
                                      wxDV_SINGLE | wxDV_VARIABLE_LINE_HEIGHT);
  left->Add(activeList, 1, wxEXPAND | wxALL, border);
  layoutCombo = new wxBitmapComboBox(this, layoutComboId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                     wxCB_READONLY);
  left->Add(layoutCombo, 0, wxEXPAND | wxALL, border);
  auto* right = new wxBoxSizer(wxVERTICAL);
  lower->Add(right, 0, wxEXPAND | wxALL, border);
  editActionButton = button(right, editActionId, "Edit Action...");
  right->AddSpacer(border);
  removeButton = button(right, removeId, "Remove");
  right->AddSpacer(border);
  upButton = button(right, upId, "Up");
  downButton = button(right, downId, "Down");
  right->AddStretchSpacer();
  clearAllButton = button(right, clearAllId, "Clear All");

  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, border);
  top->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, border);

  filterList->AppendIconTextColumn("Filter", wxDATAVIEW_CELL_INERT, filter_name_column_width, wxALIGN_LEFT,
                                   wxDATAVIEW_COL_RESIZABLE);
  filterList->AppendTextColumn("Used By", wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE, wxALIGN_LEFT,
                               wxDATAVIEW_COL_RESIZABLE);
  activeList->AppendIconTextColumn("Active Filter", wxDATAVIEW_CELL_INERT, filter_name_column_width, wxALIGN_LEFT,
                                   wxDATAVIEW_COL_RESIZABLE);
  activeList->AppendTextColumn("Action", wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE, wxALIGN_LEFT,
                               wxDATAVIEW_COL_RESIZABLE);
  // Activating a row, by double click for instance, does the same as the Apply button. The handler
  // ignores its event, so an empty one will do.
  filterList->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, [this](wxDataViewEvent&) {
    wxCommandEvent unused;
    onApplyFilterClick(unused);
  });

  // Layouts are added in project order, so a combo box index is also an index into the project's
  // layouts; currentLayout depends on that. If the given layout is not found, the first one is
  // selected.
  int selection = 0;
  const auto& layouts = project_->layouts();
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    const tvx::Layout* layout = layouts[i].get();
    const char* icon = dynamic_cast<const GanttLayout*>(layout) != nullptr     ? "gantt-layout-24.svg"
                       : dynamic_cast<const NetworkLayout*>(layout) != nullptr ? "network-layout-24.svg"
                                                                               : "icon-remove-image.svg";
    layoutCombo->Append(wxString::FromUTF8(layout->getName()),
                        BitmapManager::getSvgBitmapBundle(icon, wxSize(16, 16)).GetBitmap(wxSize(16, 16)));
    if (layout == layout_) {
      selection = static_cast<int>(i);
    }
  }
  // The selection has to be set before the lists are filled, since the active list is read for the
  // layout chosen here. The buttons must exist as well, because both refreshes enable or disable
  // them.
  layoutCombo->SetSelection(selection);
  refreshFilterList();
  refreshActiveFilterList();

  Bind(wxEVT_BUTTON, &FiltersDlg::onCreateClick, this, createId);
  Bind(wxEVT_BUTTON, &FiltersDlg::onEditClick, this, editId);
  Bind(wxEVT_BUTTON, &FiltersDlg::onCopyClick, this, copyId);
  Bind(wxEVT_BUTTON, &FiltersDlg::onDeleteClick, this, deleteId);
  Bind(wxEVT_BUTTON, &FiltersDlg::onApplyFilterClick, this, applyId);
  Bind(wxEVT_BUTTON, &FiltersDlg::onEditActionClick, this, editActionId);
  Bind(wxEVT_BUTTON, &FiltersDlg::onRemoveClick, this, removeId);
  Bind(wxEVT_BUTTON, &FiltersDlg::onUpClick, this, upId);
  Bind(wxEVT_BUTTON, &FiltersDlg::onDownClick, this, downId);
  Bind(wxEVT_BUTTON, &FiltersDlg::onClearAllClick, this, clearAllId);
  Bind(wxEVT_COMBOBOX, &FiltersDlg::onLayoutSelected, this, layoutComboId);
  Bind(wxEVT_MENU, &FiltersDlg::onAddDefaultFilters, this, addDefaultFiltersId);
  Bind(wxEVT_MENU, &FiltersDlg::onSortFilters, this, sortFiltersId);
  // Bound on the dialog with the list's id, which works because these events propagate from the
  // list to its parent.
  Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this](wxDataViewEvent&) { updateFilterButtons(); }, filterListId);
  Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this](wxDataViewEvent&) { updateActiveFilterButtons(); }, activeListId);
  // PopupMenu returns after the menu has closed, so the menu can live on the stack. It is opened
  // on the dialog, where the two menu handlers are bound.
  filterList->Bind(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, [this](wxDataViewEvent&) {
    wxMenu menu;
    menu.Append(addDefaultFiltersId, "Add Default Filters");
    menu.Append(sortFiltersId, "Sort");
    PopupMenu(&menu);
  });
}

// Falls back to the layout given at construction when nothing is selected, which the combo box
// reports as a negative index.
tvx::Layout* FiltersDlg::currentLayout() const {
  const int selection = layoutCombo->GetSelection();
  const auto& layouts = project_->layouts();
  return selection >= 0 && static_cast<std::size_t>(selection) < layouts.size()
             ? layouts[static_cast<std::size_t>(selection)].get()
             : layout_;
}

void FiltersDlg::appendFilterRow(const Filter& filter, const std::string& usage) {
  wxVector<wxVariant> row;
  row.push_back(wxVariant(wxDataViewIconText(
      wxString::FromUTF8(filter.getName()), BitmapManager::getSvgBitmapBundle("icon-filter-30.svg", wxSize(20, 20)))));
  row.push_back(wxVariant(wxString::FromUTF8(usage)));
  filterList->AppendItem(row);
}

// Rebuilding drops the selection, so Edit, Copy and Delete are disabled until a row is selected
// again. Freezing keeps the intermediate states off the screen.
void FiltersDlg::refreshFilterList() {
  const std::vector<std::string> usages = workingSet_.usageTexts();
  filterList->Freeze();
  filterList->DeleteAllItems();
  for (std::size_t i = 0; i < usages.size(); ++i) {
    appendFilterRow(*workingSet_.filters()[i], usages[i]);
  }
  fit_filter_name_column(*filterList);
  filterList->Thaw();
  updateFilterButtons();
}

// The column captions in the action text depend on the layout, so the row is built for the layout
// now chosen in the combo box.
wxVector<wxVariant> FiltersDlg::activeRow(const ActiveFilter& entry) const {
  const ColumnCaption caption = filter_column_caption(currentLayout());
  wxVector<wxVariant> row;
  row.push_back(wxVariant(wxDataViewIconText(
      wxString::FromUTF8(entry.filter != nullptr ? entry.filter->getName() : std::string()),
      BitmapManager::getSvgBitmapBundle(filter_action_icon_name(entry.mode), wxSize(20, 20)))));
  row.push_back(wxVariant(wxString::FromUTF8(filter_display_mode_description(entry.mode, caption))));
  return row;
}

void FiltersDlg::refreshActiveFilterList() {
  activeList->Freeze();
  activeList->DeleteAllItems();
  for (const ActiveFilter& entry : workingSet_.activeFilters(currentLayout())) {
    activeList->AppendItem(activeRow(entry));
  }
  fit_filter_name_column(*activeList);
  activeList->Thaw();
  updateActiveFilterButtons();
}

std::optional<std::size_t> FiltersDlg::selectedFilter() const {
  const int row = filterList->GetSelectedRow();
  // The row is also checked against the set, because the list can be one row longer while a
  // handler is between changing the set and deleting the row.
  if (row == wxNOT_FOUND || static_cast<std::size_t>(row) >= workingSet_.filters().size()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(row);
}

std::optional<std::size_t> FiltersDlg::selectedActive() const {
  const int row = activeList->GetSelectedRow();
  // For example, removing row 1 of 3 leaves 2 entries in the set while row 2 is selected. If a
  // selection event arrives at that point, 2 is out of range and counts as no selection.
  if (row == wxNOT_FOUND || static_cast<std::size_t>(row) >= workingSet_.activeFilters(currentLayout()).size()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(row);
}

void FiltersDlg::selectFilterRow(std::size_t row) {
  filterList->SelectRow(static_cast<unsigned int>(row));
  filterList->EnsureVisible(filterList->RowToItem(static_cast<int>(row)));
}

void FiltersDlg::selectActiveRow(std::size_t row) {
  activeList->SelectRow(static_cast<unsigned int>(row));
  activeList->EnsureVisible(activeList->RowToItem(static_cast<int>(row)));
}

void FiltersDlg::updateFilterButtons() {
  const std::optional<std::size_t> row = selectedFilter();
  // The filter named "All" can be applied, but not edited, copied or deleted.
  const bool editable = row && workingSet_.isEditable(*row);
  editButton->Enable(editable);
  copyButton->Enable(editable);
  deleteButton->Enable(editable);
}

void FiltersDlg::updateActiveFilterButtons() {
  const std::optional<std::size_t> row = selectedActive();
  const std::size_t count = workingSet_.activeFilters(currentLayout()).size();
  editActionButton->Enable(row.has_value());
  removeButton->Enable(row.has_value());
  // The first row cannot go up and the last cannot go down: of 3 entries, row 2 has 2 + 1 equal to
  // the count, so Down is off.
  upButton->Enable(row && *row != 0);
  downButton->Enable(row && *row + 1 != count);
  clearAllButton->Enable(count > 0);
}

// The set and the list both append at the end, so the index returned by the set is also the new
// row.
void FiltersDlg::appendFiltered(const Filter& filter) {
  const std::size_t index = workingSet_.appendFilter(filter);
  appendFilterRow(*workingSet_.filters()[index], {});
  selectFilterRow(index);
  updateFilterButtons();
}

void FiltersDlg::onCreateClick(wxCommandEvent&) {
  CreateFilterDlg editor(project_, currentLayout(), workingSet_.filters(), this, "Create Filter", wxSize(267, 185));
  if (editor.ShowModal() == wxID_OK) {
    appendFiltered(editor.filter());
  }
}

void FiltersDlg::onEditClick(wxCommandEvent&) {
  const std::optional<std::size_t> row = selectedFilter();
  if (!row) {
    return;
  }
  CreateFilterDlg editor(project_, currentLayout(), workingSet_.filters(), this, "Create Filter", wxSize(267, 185));
  editor.setFilter(*workingSet_.filters()[*row]);
  // The editor has three outcomes: OK overwrites the selected filter, createNewResult leaves it
  // alone and adds the edited version as another filter, and anything else changes nothing.
  const int result = editor.ShowModal();
  if (result == wxID_OK) {
    workingSet_.replaceFilter(*row, editor.filter());
    const Filter& filter = *workingSet_.filters()[*row];
    // Just the name cell is rewritten, so the row keeps its usage text and its place.
    filterList->SetValue(wxVariant(wxDataViewIconText(wxString::FromUTF8(filter.getName()),
                                                      BitmapManager::getSvgBitmapBundle("icon-filter-30.svg",
                                                                                        wxSize(20, 20)))),
                         static_cast<unsigned int>(*row), 0);
  } else if (result == CreateFilterDlg::createNewResult) {
    appendFiltered(editor.filter());
  }
}

void FiltersDlg::onCopyClick(wxCommandEvent&) {
  const std::optional<std::size_t> row = selectedFilter();
  if (!row) {
    return;
  }
  const std::optional<std::size_t> copy = workingSet_.copyFilter(*row);
  if (!copy) {
    return;
  }
  // The copy has a new uuid that nothing refers to yet, so its usage text is empty.
  appendFilterRow(*workingSet_.filters()[*copy], {});
  selectFilterRow(*copy);
  updateFilterButtons();
  updateActiveFilterButtons();
}

void FiltersDlg::onDeleteClick(wxCommandEvent&) {
  const std::optional<std::size_t> row = selectedFilter();
  if (!row) {
    return;
  }
  // This reference ends with deleteFilter, so the question is put together before that call.
  const Filter& filter = *workingSet_.filters()[*row];
  const std::string usage = workingSet_.usageText(filter);
  // An unused filter has an empty usage text and is deleted without a question.
  if (!usage.empty()) {
    const std::string text = fmt::format(
        "The filter '{}' is currently used by {}. Deleting it will reassign these to the 'All' filter.",
        filter.getName(), usage);
    if (!confirmDelete("Delete in-use filter?", wxString::FromUTF8(text))) {
      return;
    }
  }
  workingSet_.deleteFilter(*row);
  // Deleting a filter also takes its entries out of the active lists, so the lower list is
  // rebuilt.
  refreshActiveFilterList();
  const unsigned int rows = static_cast<unsigned int>(filterList->GetItemCount());
  // The row is still in the list here, so the count includes it. The next row is selected, or the
  // previous one if this is the last: of 3 rows, deleting row 2 selects row 1, and deleting row 0
  // selects row 1, which then becomes row 0. Requiring two rows keeps row - 1 from going below
  // zero.
  if (rows >= 2) {
    filterList->SelectRow(*row + 1 < rows ? static_cast<unsigned int>(*row + 1) : static_cast<unsigned int>(*row - 1));
  }
  filterList->DeleteItem(static_cast<unsigned int>(*row));
  updateFilterButtons();
  updateActiveFilterButtons();
}

void FiltersDlg::onApplyFilterClick(wxCommandEvent&) {
  const std::optional<std::size_t> row = selectedFilter();
  if (!row) {
    return;
  }
  tvx::Layout* layout = currentLayout();
  workingSet_.applyFilter(layout, *row);
  // applyFilter appends, so the last entry of the layout's list is the new one and its row is the
  // last row.
  activeList->AppendItem(activeRow(workingSet_.activeFilters(layout).back()));
  selectActiveRow(workingSet_.activeFilters(layout).size() - 1);
  updateActiveFilterButtons();
  // The filter has one more use now, so the "Used By" texts are computed again.
  refreshFilterList();
}

void FiltersDlg::onEditActionClick(wxCommandEvent&) {
  const std::optional<std::size_t> row = selectedActive();
  if (!row) {
    return;
  }
  tvx::Layout* layout = currentLayout();
  EditFilterActionDlg editor(workingSet_.activeFilters(layout)[*row].mode, layout, this, "Edit Filter Action",
                             wxSize(267, 185));
  if (editor.ShowModal() != wxID_OK) {
    return;
  }
  workingSet_.setAction(layout, *row, editor.filterAction());
  // The row is replaced by inserting the new one above the old: for row 2, the new row lands at 2
  // and pushes the old one to 3, which is then deleted.
  activeList->InsertItem(static_cast<unsigned int>(*row), activeRow(workingSet_.activeFilters(layout)[*row]));
  activeList->DeleteItem(static_cast<unsigned int>(*row + 1));
  updateActiveFilterButtons();
}

void FiltersDlg::onUpClick(wxCommandEvent&) {
  const std::optional<std::size_t> row = selectedActive();
  tvx::Layout* layout = currentLayout();
  // moveUp refuses row 0, so row - 1 below cannot wrap around.
  if (!row || !workingSet_.moveUp(layout, *row)) {
    return;
  }
  refreshActiveFilterList();
  // The rebuild lost the selection, so it is set again on the entry's new row; repeated clicks
  // then keep moving the same entry.
  selectActiveRow(*row - 1);
  updateActiveFilterButtons();
}

void FiltersDlg::onDownClick(wxCommandEvent&) {
  const std::optional<std::size_t> row = selectedActive();
  tvx::Layout* layout = currentLayout();
  if (!row || !workingSet_.moveDown(layout, *row)) {
    return;
  }
  refreshActiveFilterList();
  // The entry now sits one row lower, and moveDown has confirmed that this row exists.
  selectActiveRow(*row + 1);
  refreshFilterList();
  updateActiveFilterButtons();
}

void FiltersDlg::onRemoveClick(wxCommandEvent&) {
  const std::optional<std::size_t> row = selectedActive();
  tvx::Layout* layout = currentLayout();
  if (!row) {
    return;
  }
  // Counted before the row is deleted, so the neighbour is chosen as in onDeleteClick: the next
  // row, or the previous one at the end. A single row has no neighbour to select.
  const unsigned int rows = static_cast<unsigned int>(activeList->GetItemCount());
  workingSet_.remove(layout, *row);
  if (rows > 1) {
    activeList->SelectRow(*row + 1 < rows ? static_cast<unsigned int>(*row + 1) : static_cast<unsigned int>(*row - 1));
  }
  activeList->DeleteItem(static_cast<unsigned int>(*row));
  refreshFilterList();
  updateActiveFilterButtons();
}

// Empties the list of the chosen layout; other layouts keep theirs.
void FiltersDlg::onClearAllClick(wxCommandEvent&) {
  workingSet_.clear(currentLayout());
  activeList->DeleteAllItems();
  refreshFilterList();
  updateActiveFilterButtons();
}

// Changes just what is shown. The working set keeps a list for each layout, so edits survive
// switching back and forth.
void FiltersDlg::onLayoutSelected(wxCommandEvent&) { refreshActiveFilterList(); }

void FiltersDlg::onAddDefaultFilters(wxCommandEvent&) {
  // New filters are added at the end of the set, so the rows from this index on are the missing
  // ones. Adding just those keeps the existing rows and the selection.
  const std::size_t before = workingSet_.filters().size();
  workingSet_.addDefaultFilters();
  for (std::size_t i = before; i < workingSet_.filters().size(); ++i) {
    appendFilterRow(*workingSet_.filters()[i], {});
  }
}

// Sorting changes which filter each row stands for, so the upper list is rebuilt. The lower list
// holds the layout's own order and is not affected.
void FiltersDlg::onSortFilters(wxCommandEvent&) {
  workingSet_.sortFilters();
  refreshFilterList();
}

// Returns true when the dialog was accepted, whether or not anything was edited. The commit
// happens while the dialog is still alive, since the working set belongs to it; after any other
// result the set is discarded with the dialog.
bool run_filters_dialog(Project& project, tvx::Layout& layout, wxWindow* parent) {
  FiltersDlg dialog(&project, &layout, parent, "Filters", wxSize(267, 185));
  if (dialog.ShowModal() != wxID_OK) {
    return false;
  }
  commit_filter_working_set(project, dialog.workingSet());
  return true;
}

} // namespace tvx::ui::wx
