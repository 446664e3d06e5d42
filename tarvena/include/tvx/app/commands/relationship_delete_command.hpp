#pragma once

// Deletes relationships as one step; Undo creates them again with their
// recorded types and lags, each at its place in its predecessor's links.

#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/app/commands/relationship_records.hpp"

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
  // What the latest Do deleted, with the places the links had.
  std::vector<PlacedRelationshipRef> deleted_;
};

} // namespace tvx::app
