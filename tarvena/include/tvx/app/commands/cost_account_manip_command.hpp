#pragma once

// Puts a new cost-account tree in place and moves the activities of removed
// accounts to others; Undo puts the old tree and accounts back.

#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/cost/cost_account.hpp"

#include <boost/uuid/uuid.hpp>

#include <utility>
#include <vector>

namespace tvx::app {

class CostAccountManipCommand : public TarvenaCommand {
public:
  using Reassignment = std::pair<boost::uuids::uuid, boost::uuids::uuid>;

  CostAccountManipCommand(CommandHost* host, const Storepoint& storepoint, CostAccount newTree,
                          std::vector<Reassignment> reassignments);

  bool Do() override;
  bool Undo() override;

  const std::vector<std::pair<boost::uuids::uuid, boost::uuids::uuid>>& movedActivities() const { return moved_; }

private:
  CostAccount oldTree_;
  CostAccount newTree_;
  std::vector<Reassignment> reassignments_;
  // (activity, the account it had), filled by Do.
  std::vector<std::pair<boost::uuids::uuid, boost::uuids::uuid>> moved_;
};

} // namespace tvx::app
