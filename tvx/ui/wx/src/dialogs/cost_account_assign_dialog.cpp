/*
 * Shows a modal tree of cost accounts and returns the one the user picks as a UUID. The
 * constructor builds the controls and then fits and centres the window; a caller may preselect an
 * account or set a message before ShowModal. Selection events keep the Select button in step with
 * the tree. Pressing that button and activating a row both lead to onSelect, which lets the dialog
 * close with OK only while an account is selected.
 */
#include "tvx/ui/wx/dialogs/cost_account_assign_dialog.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/ui/wx/dataview/cost_account_model.hpp"
#include "tvx/ui/wx/dataview/expand_all.hpp"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace tvx::ui::wx {

CostAccountAssignDialog::CostAccountAssignDialog(const CostAccount& root, const Project* project, const tvx::Layout* layout,
                                                 int showCosts, wxWindow* parent, const wxString& caption,
                                                 const wxSize& size) {
  // Keeps command events from climbing past this dialog into the parent's handlers. It is set
  // before Create so that it holds from the start.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  Create(parent, dialogId, caption, wxDefaultPosition, size, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
  createControls(root, project, layout, showCosts);
  // Fits the window to its sizer and makes that the minimum size, so the controls must exist by
  // now. The fitted size replaces the one passed to Create.
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  updateSelectButton();
}

CostAccountAssignDialog::~CostAccountAssignDialog() {
  // Gives back the reference the dialog got by creating the model. The tree holds its own and is
  // destroyed later, by the base class, so the model outlives this body.
  if (model_ != nullptr) {
    model_->DecRef();
  }
}

void CostAccountAssignDialog::createControls(const CostAccount& root, const Project* project, const tvx::Layout* layout,
                                             int showCosts) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  const int border3 = ConvertDialogToPixels(wxSize(3, 0)).x;
  const int border4 = ConvertDialogToPixels(wxSize(4, 0)).x;
  message = new wxStaticText(this, wxID_STATIC, wxEmptyString);
  // A hidden item takes no room in the sizer, so dialogs without a message show no gap above the
  // tree.
  message->Hide();
  top->Add(message, 0, wxALL, border3);
  tree = new wxDataViewCtrl(this, treeId, wxDefaultPosition, ConvertDialogToPixels(wxSize(300, 150)));
  top->Add(tree, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border4);
  auto* buttons = new wxStdDialogButtonSizer;
  selectButton = new wxButton(this, wxID_OK, "&Select");
  buttons->AddButton(selectButton);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  selectButton->SetDefault();
  top->Add(buttons, 0, wxEXPAND | wxALL, border3);

  const auto calculation =
      project != nullptr ? project->costToDateCalculation() : CostToDateCalculation::AtCompletionPercentComplete;
  // The model starts with one reference, which belongs to this dialog; AssociateModel takes a
  // second for the tree. A null layout simply means that no storepoint is passed.
  model_ = new CostAccountModel(root, layout != nullptr ? layout->getStorepoint() : nullptr, calculation);
  tree->AssociateModel(model_);
  tree->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this](wxDataViewEvent&) { updateSelectButton(); });
  // Activating a row, for instance by a double click, acts as a press of Select: the made-up click
  // runs onSelect and, if that skips it, the dialog's own OK handling.
  tree->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, [this](wxDataViewEvent&) {
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(selectButton);
    selectButton->GetEventHandler()->ProcessEvent(click);
  });
  selectButton->Bind(wxEVT_BUTTON, &CostAccountAssignDialog::onSelect, this);

  // Exactly 1 turns the money columns on; any other number leaves the name column alone.
  const bool costs = showCosts == 1;
  // Room for two columns of 80. At normal scaling a tree of 500 pixels leaves 500 - 160 - 10 = 330
  // for the name; one of 200 would leave 30, so the name gets 120.
  const int money = costs ? FromDIP(160) : 0;
  // The control's width before the dialog is fitted can be small: the name
  // column keeps a readable minimum.
  const int nameWidth = std::max(tree->GetSize().x - money - 10, FromDIP(120));
  const int flags = wxDATAVIEW_COL_RESIZABLE;
  tree->AppendIconTextColumn("Cost Account", CostAccountModel::nameColumn, wxDATAVIEW_CELL_INERT, nameWidth,
                             wxALIGN_NOT, flags);
  if (costs) {
    tree->AppendTextColumn("Budget", CostAccountModel::budgetColumn, wxDATAVIEW_CELL_INERT, FromDIP(80), wxALIGN_RIGHT,
                           flags);
    tree->AppendTextColumn("Cost To Date", CostAccountModel::costToDateColumn, wxDATAVIEW_CELL_INERT, FromDIP(80),
                           wxALIGN_RIGHT, flags);
  }
  tree->SetIndent(tree->GetIndent() * 3 / 2);
  expand_all(*tree);
  Layout();
}

// An unknown UUID leaves the selection as it was. The button is updated by hand, so its state is
// right whether or not selecting from code sends an event.
void CostAccountAssignDialog::selectCostAccount(const boost::uuids::uuid& account) {
  if (const CostAccount* found = model_->find(account)) {
    const wxDataViewItem item = CostAccountModel::itemOf(found);
    tree->Select(item);
    tree->EnsureVisible(item);
    updateSelectButton();
  }
}

std::optional<boost::uuids::uuid> CostAccountAssignDialog::selectedCostAccount() const {
  const CostAccount* account = CostAccountModel::accountOf(tree->GetSelection());
  if (account == nullptr) {
    return std::nullopt;
  }
  return account->uuid();
}

void CostAccountAssignDialog::setMessage(const wxString& text) {
  message->SetLabel(text);
  message->Show();
}

void CostAccountAssignDialog::updateSelectButton() { selectButton->Enable(tree->HasSelection()); }

// Skip hands the click on to wxDialog, which ends the modal loop. Without it the dialog stays
// open, as it must when nothing is selected; the disabled button makes that case rare.
void CostAccountAssignDialog::onSelect(wxCommandEvent& event) {
  if (selectedCostAccount()) {
    event.Skip();
    return;
  }
  // Parented to this dialog: a parentless box can open behind it on GTK.
  wxMessageBox("No cost account has been selected.", "Assign to Cost Account", wxOK | wxICON_ERROR, this);
}

// An empty result means that the user cancelled, so the caller should leave the assignment alone.
// The selection lives in the tree control and is therefore read before the dialog goes out of
// scope.
std::optional<boost::uuids::uuid> run_cost_account_assign_dialog(const CostAccount& tree, const Project* project,
                                                                 const tvx::Layout* layout, int showCosts,
                                                                 const std::optional<boost::uuids::uuid>& current,
                                                                 wxWindow* parent) {
  CostAccountAssignDialog dialog(tree, project, layout, showCosts, parent);
  if (current) {
    dialog.selectCostAccount(*current);
  }
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  return dialog.selectedCostAccount();
}

} // namespace tvx::ui::wx
