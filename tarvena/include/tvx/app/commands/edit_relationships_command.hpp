#pragma once

// Applies a gathered list of relationship changes as one step: Do deletes
// each old half and creates each new one, Undo the reverse (the old halves
// back at their places).

#include "tvx/app/commands/relationship_records.hpp"
#include "tvx/app/commands/tarvena_command.hpp"

#include <cstddef>
#include <optional>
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
  // Per change, the place its old half had in its predecessor's links when
  // the latest Do removed it: Undo puts back only those, each there.
  std::vector<std::optional<std::size_t>> removedOldAt_;
};

} // namespace tvx::app
