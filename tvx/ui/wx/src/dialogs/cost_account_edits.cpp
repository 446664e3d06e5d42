/*
 * Holds the steps of deleting a cost account that need no window: pruning a copy of the tree,
 * wording the prompt and recording replacements.
 */
#include "tvx/ui/wx/dialogs/cost_account_edits.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace tvx::ui::wx {

CostAccount cost_account_tree_without(const CostAccount& root, const boost::uuids::uuid& account) {
  CostAccount copy = root;
  // Searched in the copy, as removeChild needs a node of that tree. An unknown account leaves the
  // copy whole.
  if (const CostAccount* doomed = copy.findDescendant(account)) {
    copy.removeChild(*doomed, true);
  }
  return copy;
}

std::string cost_account_replacement_message(std::size_t deletedCount) {
  const char* text = "Select a cost account to use for any activities that were assigned to the deleted";
  if (deletedCount <= 1) {
    return fmt::format("{} cost account", text);
  }
  return fmt::format("{} {} cost accounts", text, deletedCount);
}

void record_cost_account_reassignments(CostAccountReassignments& pairs,
                                       const std::vector<boost::uuids::uuid>& removed,
                                       const boost::uuids::uuid& replacement) {
  // Keeps pairs one step long. With A to B recorded, replacing B by C makes it A to C and adds B
  // to C.
  for (auto& [deleted, target] : pairs) {
    if (std::find(removed.begin(), removed.end(), target) != removed.end()) {
      target = replacement;
    }
  }
  for (const auto& uuid : removed) {
    pairs.emplace_back(uuid, replacement);
  }
}

} // namespace tvx::ui::wx
