#pragma once

// The data-view model of the cost-account dialogs: a private copy of a
// cost-account tree with eight money columns from one storepoint's
// activities. Edits change the copy only; the caller takes it back after OK.

#include "tvx/core/activity/cost_to_date_calculation.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/values/currency.hpp"

#include <boost/functional/hash.hpp>
#include <boost/uuid/uuid.hpp>

#include <wx/bmpbndl.h>
#include <wx/dataview.h>

#include <array>
#include <unordered_map>
#include <vector>

namespace tvx {
class Storepoint;
}

namespace tvx::ui::wx {

class CostAccountModel : public wxDataViewModel {
public:
  enum Column : unsigned {
    nameColumn = 0,
    directBudgetColumn,
    budgetColumn,
    directCostToDateColumn,
    costToDateColumn,
    directCostToCompleteColumn,
    costToCompleteColumn,
    directRemainingColumn,
    remainingColumn,
    columnCount
  };

  // The money figures come from the storepoint's activities, summed once
  // here; the storepoint must outlive the model.
  CostAccountModel(CostAccount root, const Storepoint* storepoint, CostToDateCalculation calculation);

  unsigned GetColumnCount() const override;
  wxString GetColumnType(unsigned column) const override;
  void GetValue(wxVariant& value, const wxDataViewItem& item, unsigned column) const override;
  // Column 0 renames the account; a name that is empty after trimming is
  // refused and the old name stays.
  bool SetValue(const wxVariant& value, const wxDataViewItem& item, unsigned column) override;
  wxDataViewItem GetParent(const wxDataViewItem& item) const override;
  bool IsContainer(const wxDataViewItem& item) const override;
  bool HasContainerColumns(const wxDataViewItem& item) const override;
  unsigned GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const override;

  // The money text of an account in a column 1 to 8.
  currency_t amount(const CostAccount& account, unsigned column) const;

  // Appends the account under the parent; the null item when there is no
  // such parent (the account is dropped). A parent that was a leaf is
  // first reported deleted and added again, as a container.
  wxDataViewItem addCostAccount(const boost::uuids::uuid& parent, CostAccount account);
  // Removes the account with its subtree; its uuid, then its descendants'
  // in pre-order. Nothing for the root or an unknown uuid.
  std::vector<boost::uuids::uuid> removeCostAccount(const boost::uuids::uuid& uuid);
  // What removeCostAccount would return, without removing.
  std::vector<boost::uuids::uuid> descendantUuids(const boost::uuids::uuid& uuid) const;

  const CostAccount& root() const { return root_; }
  // The edited tree; the model shows nothing sensible afterwards.
  CostAccount takeRoot();

  static wxDataViewItem itemOf(const CostAccount* account);
  static CostAccount* accountOf(const wxDataViewItem& item);
  const CostAccount* find(const boost::uuids::uuid& uuid) const;

private:
  struct Sums {
    currency_t budget;
    currency_t costToDate;
  };
  void rebuildIndexes();

  CostAccount root_;
  const Storepoint* storepoint_;
  CostToDateCalculation calculation_;
  wxBitmapBundle icon_;
  // Own activities' sums by account uuid, from one pass at construction:
  // adding and removing accounts moves no activity.
  std::unordered_map<boost::uuids::uuid, Sums, boost::hash<boost::uuids::uuid>> direct_;
  // Rebuilt after every structural edit: the subtree sums, the parents and
  // the nodes by uuid.
  struct Totals {
    Sums direct;
    Sums all;
    // The money texts of columns 1 to 8, made on first request.
    mutable std::array<wxString, 8> texts;
    mutable bool textsMade = false;
  };
  std::unordered_map<const CostAccount*, Totals> totals_;
  std::unordered_map<const CostAccount*, CostAccount*> parents_;
  std::unordered_map<boost::uuids::uuid, CostAccount*, boost::hash<boost::uuids::uuid>> byUuid_;
};

} // namespace tvx::ui::wx
