#pragma once

// "Cost Accounts": renames, adds and deletes the accounts of the storepoint
// a layout shows, on a copy. After OK the caller takes the edited tree and
// the reassignments of the deleted accounts' activities into one command.

#include "tvx/core/cost/cost_account.hpp"
#include "tvx/ui/wx/dialogs/cost_account_edits.hpp"

#include <wx/dialog.h>

#include <optional>

class wxButton;
class wxDataViewCtrl;
class wxPanel;
class wxDataViewItem;

namespace tvx {
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

class CostAccountModel;

// What OK hands to the caller's command.
struct CostAccountChanges {
  CostAccount tree;
  CostAccountReassignments reassignments;
};

class CostAccountDialog : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int treeId = 10001;
  static constexpr int editId = 10003;
  static constexpr int panelId = 10004;
  static constexpr int addChildId = 10007;
  static constexpr int addSiblingId = 10008;
  static constexpr int deleteId = 10010;

  // The layout must show a storepoint; both must outlive the dialog.
  CostAccountDialog(const Project* project, const tvx::Layout& layout, wxWindow* parent,
                    const wxString& caption = "Cost Accounts", const wxSize& size = wxSize(267, 185));
  ~CostAccountDialog() override;

  CostAccountModel& model() { return *model_; }
  const CostAccountReassignments& reassignments() const { return reassignments_; }
  // The edited tree and the pairs, moved out.
  CostAccountChanges takeChanges();

  void onAddChild();
  void onAddSibling();
  void onEdit();
  void onDelete();

  wxDataViewCtrl* tree = nullptr;
  wxPanel* buttonPanel = nullptr;
  wxButton* addChildButton = nullptr;
  wxButton* addSiblingButton = nullptr;
  wxButton* editButton = nullptr;
  wxButton* deleteButton = nullptr;

private:
  void createControls();
  void updateButtons();
  void addUnder(const wxDataViewItem& parent);
  bool rootSelected() const;

  const Project* project_;
  const tvx::Layout* layout_;
  CostAccountModel* model_ = nullptr;
  CostAccountReassignments reassignments_;
};

// Shows the dialog modally; the changes after OK, nothing after Cancel.
std::optional<CostAccountChanges> run_cost_account_dialog(const Project* project, const tvx::Layout& layout,
                                                          wxWindow* parent);

} // namespace tvx::ui::wx
