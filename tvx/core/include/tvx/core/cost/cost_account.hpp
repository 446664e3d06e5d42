#pragma once

#include "tvx/core/activity/cost_to_date_calculation.hpp"
#include "tvx/core/values/currency.hpp"

#include <boost/container/stable_vector.hpp>
#include <boost/uuid/uuid.hpp>

#include <string>
#include <vector>

namespace tvx {

class Activity;
class Storepoint;

// A node of a storepoint's cost-account tree: a UUID, a name and the child
// accounts, held by value in the order they are given. Each account owns its
// subtree: copies copy the whole subtree (UUIDs included), destroying an
// account destroys it. Children keep their addresses while other children
// are added or removed, so a pointer to an account stays valid until that
// account or an ancestor is removed or the tree is assigned anew.
//
// Activities name their account by its UUID (nil for none); the tree holds
// no activity lists. The own activities of an account are the storepoint's
// activities that name its UUID; its subtree activities are those of the
// account and all its descendants. Searches run depth first in pre-order (a
// child, then its whole subtree, then the next child) without recursion.
//
// The roll-ups compute every total afresh from the storepoint's activities,
// in one pass over the activities and one over the subtree. Sums are 64-bit
// additions that wrap, never undefined. Cost to date is
// Activity::getCostToDate with the given calculation.
class CostAccount {
public:
  using ChildList = boost::container::stable_vector<CostAccount>;

  // An account of that name with a new random UUID and no children.
  explicit CostAccount(std::string name);
  // An account with the given UUID (accounts read back from a file).
  CostAccount(std::string name, const boost::uuids::uuid& uuid);

  const boost::uuids::uuid& uuid() const { return uuid_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  const ChildList& children() const { return children_; }
  ChildList& children() { return children_; }

  // Appends the child and returns the stored child.
  CostAccount& addChild(CostAccount child);

  // ---- Tree ----

  // This account when its UUID matches, else the first descendant with the
  // UUID; null when none.
  const CostAccount* find(const boost::uuids::uuid& uuid) const;
  CostAccount* find(const boost::uuids::uuid& uuid);
  // The first descendant (this account excluded) with the UUID; null when none.
  const CostAccount* findDescendant(const boost::uuids::uuid& uuid) const;
  CostAccount* findDescendant(const boost::uuids::uuid& uuid);
  // The account of this subtree (this one included) that has a direct child
  // with the UUID; null when none, and for this account's own UUID.
  const CostAccount* findParent(const boost::uuids::uuid& uuid) const;
  CostAccount* findParent(const boost::uuids::uuid& uuid);

  // Every descendant in pre-order, this account excluded.
  std::vector<const CostAccount*> descendants() const;
  void appendDescendants(std::vector<const CostAccount*>& list) const;

  // Appends the subtree activities: the own activities in the storepoint's
  // order, then child by child the subtree activities of each child.
  void activities(const Storepoint& storepoint, std::vector<const Activity*>& list) const;

  // Removes the direct child with the account's UUID, or with recursive set
  // the first descendant with it, together with its subtree. When there is
  // none it logs the error "Attempt to remove cost account '{}' ({}) child
  // which is not a child of cost account '{}' ({})" ("...not a descendent
  // of..." when recursive) once, and returns false with the tree unchanged.
  bool removeChild(const CostAccount& account, bool recursive);

  // ---- Roll-ups ----

  // The budgets of the own activities; of the subtree activities.
  currency_t directBudget(const Storepoint& storepoint) const;
  currency_t budgetedCost(const Storepoint& storepoint) const;
  // The costs to date of the own activities; of the subtree activities.
  currency_t directCostToDate(const Storepoint& storepoint, CostToDateCalculation mode) const;
  currency_t costToDate(const Storepoint& storepoint, CostToDateCalculation mode) const;
  // Budget minus cost to date of the own activities; of the subtree ones.
  currency_t directCostToComplete(const Storepoint& storepoint, CostToDateCalculation mode) const;
  currency_t costToComplete(const Storepoint& storepoint, CostToDateCalculation mode) const;
  // The same totals summed the other way round (equal to the two above).
  currency_t directRemainingBudget(const Storepoint& storepoint, CostToDateCalculation mode) const;
  currency_t remainingBudget(const Storepoint& storepoint, CostToDateCalculation mode) const;

private:
  boost::uuids::uuid uuid_;
  std::string name_;
  ChildList children_;
};

// Sets amount to the sum of the budgets of the storepoint's activities whose
// cost account is the UUID (children not included); 0 when none.
void direct_budgeted_cost(const boost::uuids::uuid& account, currency_t& amount, const Storepoint& storepoint);

} // namespace tvx
