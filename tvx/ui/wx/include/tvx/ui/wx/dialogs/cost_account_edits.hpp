#pragma once

// The window-free rules of deleting cost accounts in the cost accounts
// dialog: the tree the replacement is chosen from, the prompt, and the
// reassignment pairs the command applies.

#include "tvx/core/cost/cost_account.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tvx::ui::wx {

// (deleted account, the account that takes its activities), in the order
// recorded.
using CostAccountReassignments = std::vector<std::pair<boost::uuids::uuid, boost::uuids::uuid>>;

// A copy of the tree without the account and its subtree.
CostAccount cost_account_tree_without(const CostAccount& root, const boost::uuids::uuid& account);

// "Select a cost account to use for any activities that were assigned to
// the deleted cost account", or "... the deleted 3 cost accounts".
std::string cost_account_replacement_message(std::size_t deletedCount);

// Records that the removed accounts' activities go to the replacement:
// earlier pairs that named a removed account as replacement now name the
// new one, then one pair per removed account.
void record_cost_account_reassignments(CostAccountReassignments& pairs,
                                       const std::vector<boost::uuids::uuid>& removed,
                                       const boost::uuids::uuid& replacement);

} // namespace tvx::ui::wx
