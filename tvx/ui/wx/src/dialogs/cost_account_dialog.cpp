/*
 * Lets the user add, rename and delete cost accounts in a tree that also shows their budgets and
 * costs. Edits go to the dialog's own model and not to the layout's storepoint. Deleting an
 * account first asks for a replacement through CostAccountAssignDialog and then notes which UUIDs
 * give way to it. After OK, run_cost_account_dialog returns the edited root together with those
 * pairs; after Cancel both vanish with the dialog. The selection decides which buttons are
 * enabled, and the handlers check it again themselves.
 */
#include "tvx/ui/wx/dialogs/cost_account_dialog.hpp"

#include "../platform/data_view_editing.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/dataview/cost_account_model.hpp"
#include "tvx/ui/wx/dataview/expand_all.hpp"
#include "tvx/ui/wx/dialogs/cost_account_assign_dialog.hpp"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace tvx::ui::wx {

// The project may be null, but the layout is required. Only pointers are kept, so both must
// outlive the dialog.
CostAccountDialog::CostAccountDialog(const Project* project, const tvx::Layout& layout, wxWindow* parent,
                                     const wxString& caption, const wxSize& size)
    : project_(project), layout_(&layout) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  Create(parent, dialogId, caption, wxDefaultPosition, size, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
  createControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  // Bound after createControls, which is where the button pointers get their values.
  addChildButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onAddChild(); });
  addSiblingButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onAddSibling(); });
  editButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onEdit(); });
  deleteButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onDelete(); });
  // Showing focuses the tree, and GTK then puts its cursor on the first row,
  // which in single selection selects the root: the dialog opens with
  // nothing selected once it is shown.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    event.Skip();
    if (event.IsShown()) {
      // Deferred until the pending events are done. Unselecting right here could come before the
      // focus change that selects the root, and the root would end up selected after all.
      CallAfter([this] {
        tree->UnselectAll();
        updateButtons();
      });
    }
  });
}

// Drops the creator's reference to the model. The tree, a child window that the base class
// destroys afterwards, still holds its own.
CostAccountDialog::~CostAccountDialog() {
  if (model_ != nullptr) {
    model_->DecRef();
  }
}

void CostAccountDialog::createControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  const wxSize gap = ConvertDialogToPixels(wxSize(3, 3));
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  top->Add(row, 1, wxEXPAND, 0);
  tree = new wxDataViewCtrl(this, treeId, wxDefaultPosition, ConvertDialogToPixels(wxSize(550, 275)));
  row->Add(tree, 1, wxEXPAND | wxALL, border);
  auto* column = new wxBoxSizer(wxVERTICAL);
  row->Add(column, 0, wxEXPAND, 0);
  buttonPanel = new wxPanel(this, panelId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  column->Add(buttonPanel, 0, wxEXPAND, 0);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttonPanel->SetSizer(buttons);
  addChildButton = new wxButton(buttonPanel, addChildId, "Add Child");
  buttons->Add(addChildButton, 0, wxEXPAND | wxALL, border);
  addSiblingButton = new wxButton(buttonPanel, addSiblingId, "Add Sibling");
  buttons->Add(addSiblingButton, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, border);
  buttons->Add(gap.x, gap.y);
  editButton = new wxButton(buttonPanel, editId, "Edit");
  buttons->Add(editButton, 0, wxEXPAND | wxALL, border);
  buttons->Add(gap.x, gap.y);
  deleteButton = new wxButton(buttonPanel, deleteId, "Delete");
  buttons->Add(deleteButton, 0, wxEXPAND | wxALL, border);
  buttons->AddStretchSpacer(1);

  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND, 0);
  auto* standard = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(this, wxID_OK, "&OK");
  standard->AddButton(ok);
  standard->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  standard->Realize();
  ok->SetDefault();
  top->Add(standard, 0, wxEXPAND | wxALL, border);

  const Storepoint* storepoint = layout_->getStorepoint();
  const auto calculation =
      project_ != nullptr ? project_->costToDateCalculation() : CostToDateCalculation::AtCompletionPercentComplete;
  // Mixing the storepoint's accounts with a fresh CostAccount in one conditional yields a
  // temporary, so the model is built from a copy and edits cannot reach the storepoint. Without a
  // storepoint the tree starts as a lone "Total Project" root.
  model_ = new CostAccountModel(storepoint != nullptr ? storepoint->costAccounts() : CostAccount("Total Project"),
                                storepoint, calculation);
  tree->AssociateModel(model_);
  tree->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this](wxDataViewEvent&) { updateButtons(); });

  const int flags = wxDATAVIEW_COL_RESIZABLE;
  // One entry describes one money column, and the loops below take both its width and its creation
  // from here. Widths are in unscaled pixels and still need FromDIP.
  const struct {
    const char* title;
    unsigned modelColumn;
    int width;
  } money[] = {
      {"Budget", CostAccountModel::budgetColumn, 80},
      {"Cost To Date", CostAccountModel::costToDateColumn, 80},
      {"Remaining Budget", CostAccountModel::costToCompleteColumn, 110},
      {"Direct Budget", CostAccountModel::directBudgetColumn, 80},
      {"Direct Cost To Date", CostAccountModel::directCostToDateColumn, 110},
      {"Direct Remaining Budget", CostAccountModel::directCostToCompleteColumn, 140},
  };
  // A money column is at least as wide as its whole title: with the
  // desktop's font the fixed widths cut "Cost To Date" and the longer titles
  // short. GTK draws the titles in bold; the room beside the text is the
  // header button's padding.
  const int titlePadding = FromDIP(24);
  const wxFont titleFont = tree->GetFont().Bold();
  std::vector<int> moneyWidths(std::size(money));
  // Used for the name column and for the tree's minimum width. The table's own widths add up to
  // 600 at normal scaling: a tree of 700 pixels would leave 90 for the name, so the name gets 150
  // and the tree asks for 150 + 600 + 10 = 760.
  int moneyTotal = 0;
  for (std::size_t column = 0; column < std::size(money); ++column) {
    int titleWidth = 0;
    // Measures with the bold font without changing the font of the tree itself; the null arguments
    // are measures not needed here.
    tree->GetTextExtent(money[column].title, &titleWidth, nullptr, nullptr, nullptr, &titleFont);
    // At normal scaling a title 90 pixels wide in a column of 80 gives 90 + 24 = 114, while a
    // title of 40 keeps the 80.
    moneyWidths[column] = std::max(FromDIP(money[column].width), titleWidth + titlePadding);
    moneyTotal += moneyWidths[column];
  }
  // The name column takes what the six money columns leave, never less than
  // a readable minimum.
  const int nameWidth = std::max(tree->GetSize().x - moneyTotal - 10, FromDIP(150));
  // The one editable column. It is appended first, so GetColumn(0) in onEdit and addUnder finds
  // it.
  tree->AppendIconTextColumn("Cost Account", CostAccountModel::nameColumn, wxDATAVIEW_CELL_EDITABLE, nameWidth,
                             wxALIGN_NOT, flags);
  for (std::size_t column = 0; column < std::size(money); ++column) {
    tree->AppendTextColumn(money[column].title, money[column].modelColumn, wxDATAVIEW_CELL_INERT, moneyWidths[column],
                           wxALIGN_RIGHT, flags);
  }
  // The tree asks for room for every column, so that the dialog opens with
  // no column cut at the right.
  tree->SetMinSize(wxSize(std::max(tree->GetSize().x, nameWidth + moneyTotal + 10), tree->GetSize().y));
  tree->SetIndent(tree->GetIndent() * 3 / 2);
  expand_all(*tree);
  updateButtons();
  Layout();
}

// Compares addresses rather than UUIDs, which works because items lead back to the nodes of the
// model's own tree.
bool CostAccountDialog::rootSelected() const {
  return CostAccountModel::accountOf(tree->GetSelection()) == &model_->root();
}

// The root may be renamed and given children. It can have no sibling and cannot be deleted,
// because the tree has exactly one root.
void CostAccountDialog::updateButtons() {
  const bool selected = tree->HasSelection();
  addChildButton->Enable(selected);
  editButton->Enable(selected);
  addSiblingButton->Enable(selected && !rootSelected());
  deleteButton->Enable(selected && !rootSelected());
}

// Shared by both Add buttons. The new account gets a fresh UUID, by which it can be found again
// later. Nothing changes on screen if the item has no account or the model returns no valid item.
void CostAccountDialog::addUnder(const wxDataViewItem& parent) {
  const CostAccount* account = CostAccountModel::accountOf(parent);
  if (account == nullptr) {
    return;
  }
  const wxDataViewItem added = model_->addCostAccount(account->uuid(), CostAccount("New Account", generate_uuid()));
  if (!added.IsOk()) {
    return;
  }
  // A former leaf is a container now: open it before showing the new row.
  tree->Expand(parent);
  tree->EnsureVisible(added);
  tree->Select(added);
  updateButtons();
  // GTK starts the cell editor only in a focused tree view whose new row
  // is laid out: after the pending events.
  tree->SetFocus();
  // The deferred call keeps the UUID and not the item, because the node may be gone by the time it
  // runs. In that case find returns null and no editor opens.
  const boost::uuids::uuid uuid = CostAccountModel::accountOf(added)->uuid();
  CallAfter([this, uuid] {
    if (const CostAccount* account = model_->find(uuid)) {
      platform::edit_data_view_item(*tree, CostAccountModel::itemOf(account), tree->GetColumn(0));
    }
  });
}

void CostAccountDialog::onAddChild() {
  if (tree->HasSelection()) {
    addUnder(tree->GetSelection());
  }
}

// A sibling is a child of the selected row's parent. The root is turned away first, since it has
// no parent account to add to.
void CostAccountDialog::onAddSibling() {
  if (tree->HasSelection() && !rootSelected()) {
    addUnder(model_->GetParent(tree->GetSelection()));
  }
}

void CostAccountDialog::onEdit() {
  if (tree->HasSelection()) {
    // The cell editor needs a focused tree, and pressing the button has moved the focus away.
    // Unlike in addUnder the row is already laid out, so no deferral is needed.
    tree->SetFocus();
    platform::edit_data_view_item(*tree, tree->GetSelection(), tree->GetColumn(0));
  }
}

// The model is changed only after a replacement has been chosen, so cancelling the chooser leaves
// the tree and the recorded pairs as they were.
void CostAccountDialog::onDelete() {
  if (!tree->HasSelection() || rootSelected()) {
    return;
  }
  const CostAccount* selected = CostAccountModel::accountOf(tree->GetSelection());
  const CostAccount* parent = CostAccountModel::accountOf(model_->GetParent(tree->GetSelection()));
  // Copied by value, because the node that selected points to does not survive the removal below.
  const boost::uuids::uuid doomed = selected->uuid();
  // The chooser gets a separate tree without the doomed account, so the user cannot choose that
  // account as its own replacement.
  const CostAccount pruned = cost_account_tree_without(model_->root(), doomed);
  // Counted in the full tree; the pruned copy no longer has the account.
  const auto count = model_->descendantUuids(doomed).size();
  CostAccountAssignDialog chooser(pruned, project_, layout_, 0, this, "Assign to Cost Account", wxSize(250, 150));
  // Proposes the former parent as the replacement. It is still in the pruned tree, since only
  // something below it was taken out.
  if (parent != nullptr) {
    chooser.selectCostAccount(parent->uuid());
  }
  chooser.setMessage(wxString::FromUTF8(cost_account_replacement_message(count)));
  if (chooser.ShowModal() != wxID_OK) {
    return;
  }
  const auto replacement = chooser.selectedCostAccount();
  if (!replacement) {
    return;
  }
  // The UUIDs the model reports as removed are the ones that need a replacement pair.
  const auto removed = model_->removeCostAccount(doomed);
  record_cost_account_reassignments(reassignments_, removed, *replacement);
  updateButtons();
}

// Moves the pairs out of the dialog, so this is meant to be called once, after the modal loop has
// ended.
CostAccountChanges CostAccountDialog::takeChanges() {
  return CostAccountChanges{model_->takeRoot(), std::move(reassignments_)};
}

std::optional<CostAccountChanges> run_cost_account_dialog(const Project* project, const tvx::Layout& layout,
                                                          wxWindow* parent) {
  CostAccountDialog dialog(project, layout, parent);
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  return dialog.takeChanges();
}

} // namespace tvx::ui::wx
