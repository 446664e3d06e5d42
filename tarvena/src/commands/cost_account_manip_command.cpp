/*
 * Swaps the whole cost account tree for a new one and moves activities from one account to another
 * according to a list of pairs. The constructor takes the current tree from the storepoint as the
 * state to return to. Do notes the uuid and former account of each activity it moves, and Undo
 * works from those notes, so activities that were not moved are left alone.
 */
#include "tvx/app/commands/cost_account_manip_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>

namespace tvx::app {

CostAccountManipCommand::CostAccountManipCommand(CommandHost* host, const Storepoint& storepoint, CostAccount newTree,
                                                 std::vector<Reassignment> reassignments)
    : TarvenaCommand(host, &storepoint, nullptr, "Cost Account Changes"), oldTree_(storepoint.costAccounts()),
      newTree_(std::move(newTree)), reassignments_(std::move(reassignments)) {}

bool CostAccountManipCommand::Do() {
  const CommandBanner banner("Cost Account Manip Command");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in CostAccountManipAccount");
  if (!storepoint) {
    return false;
  }
  storepoint->setCostAccounts(newTree_);
  moved_.clear();
  for (const auto& held : storepoint->activities()) {
    const Activity& activity = *held;
    // The first pair whose old account matches decides. Pairs are not chained: with A to B and B
    // to C, an activity found on A ends on B.
    const auto it = std::find_if(reassignments_.begin(), reassignments_.end(), [&activity](const Reassignment& r) {
      return r.first == activity.getCostAccount();
    });
    if (it == reassignments_.end()) {
      continue;
    }
    // Noted before the write, because activity refers to the stored object and could show the new
    // account afterwards.
    moved_.emplace_back(activity.getUuid(), activity.getCostAccount());
    Activity copy = activity;
    copy.setCostAccount(it->second);
    storepoint->setActivity(copy, Storepoint::ById);
  }
  documentChanged(view_update::sync, "cost account manipulation command do");
  banner.dashes();
  return true;
}

bool CostAccountManipCommand::Undo() {
  const CommandBanner banner("Cost Account Manip Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in CostAccountManipCommand undo");
  if (!storepoint) {
    return false;
  }
  // As in Do, the tree goes in first, so the accounts given back below belong to the tree already
  // in place.
  storepoint->setCostAccounts(oldTree_);
  for (const auto& [uuid, account] : moved_) {
    const Activity* activity = storepoint->getActivity(uuid);
    // An activity that is gone by now is logged and skipped, and the others still get their
    // accounts back.
    if (!activity) {
      log_command_error(fmt::format(
          "Could not get activity '{}' to restore cost account '{}' during Cost Account Manip Command undo",
          cached_uuid_to_string(uuid), cached_uuid_to_string(account)));
      continue;
    }
    Activity copy = *activity;
    copy.setCostAccount(account);
    storepoint->setActivity(copy, Storepoint::ById);
  }
  documentChanged(view_update::sync, "cost account manipulation command undo");
  banner.dashes();
  return true;
}

} // namespace tvx::app
