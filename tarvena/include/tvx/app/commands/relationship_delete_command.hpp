#pragma once

// Deletes relationships as one step; Undo creates them again with their
// recorded types and lags.

#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/relationship/relationship_ref.hpp"

#include <vector>

namespace tvx::app {

class RelationshipDeleteCommand : public TarvenaCommand {
public:
  // The relationships lie in one storepoint; not empty.
  RelationshipDeleteCommand(const std::vector<Relationship>& relationships, CommandHost* host);

  bool Do() override;
  bool Undo() override;

private:
  std::vector<RelationshipRef> relationships_;
};

} // namespace tvx::app
