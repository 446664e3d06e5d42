#pragma once

// "Assign to Cost Account": picks one account of a cost-account tree,
// optionally with its budget and cost to date. It changes nothing; the
// caller reads selectedCostAccount() after OK.

#include <boost/uuid/uuid.hpp>

#include <wx/dialog.h>

#include <optional>

class wxButton;
class wxDataViewCtrl;
class wxStaticText;

namespace tvx {
class CostAccount;
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

class CostAccountModel;

class CostAccountAssignDialog : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int treeId = 10001;

  // The tree is copied; the layout's storepoint gives the money columns.
  CostAccountAssignDialog(const CostAccount& tree, const Project* project, const tvx::Layout* layout, int showCosts,
                          wxWindow* parent, const wxString& caption = "Assign to Cost Account",
                          const wxSize& size = wxSize(250, 150));
  ~CostAccountAssignDialog() override;

  void selectCostAccount(const boost::uuids::uuid& account);
  std::optional<boost::uuids::uuid> selectedCostAccount() const;
  void setMessage(const wxString& text);

  CostAccountModel& model() { return *model_; }

  wxStaticText* message = nullptr;
  wxDataViewCtrl* tree = nullptr;
  wxButton* selectButton = nullptr;

private:
  void createControls(const CostAccount& root, const Project* project, const tvx::Layout* layout, int showCosts);
  void updateSelectButton();
  void onSelect(wxCommandEvent& event);

  CostAccountModel* model_ = nullptr;
};

// Shows the dialog modally with the account preselected (when given); the
// chosen account after OK, nothing after Cancel.
std::optional<boost::uuids::uuid> run_cost_account_assign_dialog(const CostAccount& tree, const Project* project,
                                                                 const tvx::Layout* layout, int showCosts,
                                                                 const std::optional<boost::uuids::uuid>& current,
                                                                 wxWindow* parent);

} // namespace tvx::ui::wx
