#pragma once

// Applies a gathered list of relationship changes as one step: Do deletes
// each old half and creates each new one, Undo the reverse.

#include "tvx/app/commands/relationship_records.hpp"
#include "tvx/app/commands/tarvena_command.hpp"

#include <vector>

namespace tvx::app {

class EditRelationshipsCommand : public TarvenaCommand {
public:
  // The storepoint and layout are those of the host's active layout.
  EditRelationshipsCommand(std::vector<RelationshipChange> changes, CommandHost* host);

  bool Do() override;
  bool Undo() override;

  const std::vector<RelationshipChange>& changes() const { return changes_; }

private:
  std::vector<RelationshipChange> changes_;
  // Per change, whether the latest Do created its new half: Undo deletes
  // only those, never a relationship that was there before.
  std::vector<bool> createdNew_;
};

} // namespace tvx::app
