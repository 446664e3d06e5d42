// The cost roll-ups: sums of the storepoint's activities by cost account,
// bucketed by account UUID in one pass rather than one pass per account.

#include "tvx/core/cost/cost_account_totals.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <boost/uuid/uuid_hash.hpp>

#include <unordered_map>

namespace tvx {

namespace {

using Uuid = boost::uuids::uuid;

struct DirectSums {
  currency_t budget;
  currency_t costToDate;
};

// The subtree of `root` in pre-order with each account's parent row (none
// for the root) and depth.
struct TreeRow {
  const CostAccount* account;
  std::ptrdiff_t parent;
  std::size_t depth;
};

std::vector<TreeRow> pre_order(const CostAccount& root) {
  std::vector<TreeRow> rows;
  std::vector<TreeRow> pending{{&root, -1, 0}};
  while (!pending.empty()) {
    const TreeRow row = pending.back();
    pending.pop_back();
    const auto index = static_cast<std::ptrdiff_t>(rows.size());
    rows.push_back(row);
    const auto& children = row.account->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      pending.push_back(TreeRow{&*it, index, row.depth + 1});
    }
  }
  return rows;
}

// The direct sums of every UUID of the rows, in one pass over the activities.
std::unordered_map<Uuid, DirectSums, boost::hash<Uuid>> direct_sums(const std::vector<TreeRow>& rows,
                                                                    const Storepoint& storepoint,
                                                                    CostToDateCalculation mode) {
  std::unordered_map<Uuid, DirectSums, boost::hash<Uuid>> sums;
  sums.reserve(rows.size());
  for (const TreeRow& row : rows) {
    sums.try_emplace(row.account->uuid());
  }
  for (const auto& activity : storepoint.activities()) {
    const auto found = sums.find(activity->getCostAccount());
    if (found != sums.end()) {
      found->second.budget += activity->getBudgetedCost();
      found->second.costToDate += activity->getCostToDate(mode);
    }
  }
  return sums;
}

// The direct sums of one account, by a plain scan.
DirectSums direct_sums_of(const Uuid& account, const Storepoint& storepoint, CostToDateCalculation mode) {
  DirectSums sums;
  for (const auto& activity : storepoint.activities()) {
    if (activity->getCostAccount() == account) {
      sums.budget += activity->getBudgetedCost();
      sums.costToDate += activity->getCostToDate(mode);
    }
  }
  return sums;
}

} // namespace

std::vector<CostAccountRow> cost_account_table(const CostAccount& root, const Storepoint& storepoint,
                                               CostToDateCalculation mode) {
  const std::vector<TreeRow> tree = pre_order(root);
  const auto sums = direct_sums(tree, storepoint, mode);
  std::vector<CostAccountRow> table;
  table.reserve(tree.size());
  for (const TreeRow& row : tree) {
    const DirectSums& direct = sums.at(row.account->uuid());
    table.push_back(CostAccountRow{row.account, row.depth,
                                   CostAccountTotals{direct.budget, direct.budget, direct.costToDate,
                                                     direct.costToDate}});
  }
  // Children follow their parent, so adding each row into its parent from
  // the last row back rolls every subtree up.
  for (std::size_t i = tree.size(); i-- > 1;) {
    CostAccountTotals& parent = table[static_cast<std::size_t>(tree[i].parent)].totals;
    parent.budgetedCost += table[i].totals.budgetedCost;
    parent.costToDate += table[i].totals.costToDate;
  }
  return table;
}

// ---- The account's own roll-ups ----

currency_t CostAccount::directBudget(const Storepoint& storepoint) const {
  currency_t amount;
  direct_budgeted_cost(uuid_, amount, storepoint);
  return amount;
}

currency_t CostAccount::budgetedCost(const Storepoint& storepoint) const {
  return cost_account_table(*this, storepoint, CostToDateCalculation::AtCompletionPercentComplete)
      .front()
      .totals.budgetedCost;
}

currency_t CostAccount::directCostToDate(const Storepoint& storepoint, CostToDateCalculation mode) const {
  return direct_sums_of(uuid_, storepoint, mode).costToDate;
}

currency_t CostAccount::costToDate(const Storepoint& storepoint, CostToDateCalculation mode) const {
  return cost_account_table(*this, storepoint, mode).front().totals.costToDate;
}

currency_t CostAccount::directCostToComplete(const Storepoint& storepoint, CostToDateCalculation mode) const {
  // The sum of each activity's budget minus its cost to date, which is the
  // difference of the two sums in wrapping arithmetic.
  const DirectSums sums = direct_sums_of(uuid_, storepoint, mode);
  return sums.budget - sums.costToDate;
}

currency_t CostAccount::costToComplete(const Storepoint& storepoint, CostToDateCalculation mode) const {
  return cost_account_table(*this, storepoint, mode).front().totals.costToComplete();
}

currency_t CostAccount::directRemainingBudget(const Storepoint& storepoint, CostToDateCalculation mode) const {
  return directCostToComplete(storepoint, mode);
}

currency_t CostAccount::remainingBudget(const Storepoint& storepoint, CostToDateCalculation mode) const {
  return costToComplete(storepoint, mode);
}

void CostAccount::activities(const Storepoint& storepoint, std::vector<const Activity*>& list) const {
  const std::vector<TreeRow> tree = pre_order(*this);
  std::unordered_map<Uuid, std::vector<const Activity*>, boost::hash<Uuid>> own;
  own.reserve(tree.size());
  for (const TreeRow& row : tree) {
    own.try_emplace(row.account->uuid());
  }
  for (const auto& activity : storepoint.activities()) {
    const auto found = own.find(activity->getCostAccount());
    if (found != own.end()) {
      found->second.push_back(activity.get());
    }
  }
  for (const TreeRow& row : tree) {
    const std::vector<const Activity*>& bucket = own.at(row.account->uuid());
    list.insert(list.end(), bucket.begin(), bucket.end());
  }
}

void direct_budgeted_cost(const boost::uuids::uuid& account, currency_t& amount, const Storepoint& storepoint) {
  amount = currency_t{};
  for (const auto& activity : storepoint.activities()) {
    if (activity->getCostAccount() == account) {
      amount += activity->getBudgetedCost();
    }
  }
}

} // namespace tvx
