#pragma once

#include "tvx/core/activity/cost_to_date_calculation.hpp"
#include "tvx/core/values/currency.hpp"

#include <cstddef>
#include <vector>

namespace tvx {

class CostAccount;
class Storepoint;

// The budget and cost to date of one cost account: of its own activities
// (direct) and of its subtree activities (rolled up). The remaining figures
// follow from them: cost to complete and remaining budget are the same
// totals (budget minus cost to date) summed in a different order.
struct CostAccountTotals {
  currency_t directBudget;
  currency_t budgetedCost;
  currency_t directCostToDate;
  currency_t costToDate;

  currency_t directCostToComplete() const { return directBudget - directCostToDate; }
  currency_t costToComplete() const { return budgetedCost - costToDate; }
  currency_t directRemainingBudget() const { return directBudget - directCostToDate; }
  currency_t remainingBudget() const { return budgetedCost - costToDate; }

  friend bool operator==(const CostAccountTotals&, const CostAccountTotals&) = default;
};

// One row of a cost-account table: an account of the tree, its depth below
// the root (0 for the root) and its totals.
struct CostAccountRow {
  const CostAccount* account = nullptr;
  std::size_t depth = 0;
  CostAccountTotals totals;
};

// The totals of every account of the tree, the root first and then its
// descendants in pre-order (so child rows follow their parent), computed
// with one pass over the storepoint's activities and one over the tree:
// O(activities + accounts), whatever the depth. Activities whose account is
// not in the tree count nowhere.
std::vector<CostAccountRow> cost_account_table(const CostAccount& root, const Storepoint& storepoint,
                                               CostToDateCalculation mode);

} // namespace tvx
