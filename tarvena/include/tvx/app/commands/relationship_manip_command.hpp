#pragma once

// Replaces relationships by changed ones: one (Change Relationship, with the
// end rules) or a dialog's whole list of replacements and deletions (Change
// Relationships). Undo deletes only the new relationships Do created.

#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/relationship/relationship_ref.hpp"

#include <utility>
#include <vector>

namespace tvx::app {

class RelationshipManipCommand : public TarvenaCommand {
public:
  // Both in one storepoint.
  RelationshipManipCommand(const Relationship& oldRelationship, const Relationship& newRelationship,
                           CommandHost* host);

  bool Do() override;
  bool Undo() override;

private:
  RelationshipRef newRelationship_;
  RelationshipRef oldRelationship_;
  bool createdNew_ = false;
};

class BulkRelationshipManipCommand : public TarvenaCommand {
public:
  // `storepoint` may be null (the command then fails).
  BulkRelationshipManipCommand(CommandHost* host, const Storepoint* storepoint,
                               const std::vector<std::pair<Relationship, Relationship>>& replacements,
                               const std::vector<Relationship>& deletions);

  bool Do() override;
  bool Undo() override;

private:
  // (old, new) pairs.
  std::vector<std::pair<RelationshipRef, RelationshipRef>> replacements_;
  std::vector<RelationshipRef> deletions_;
  std::vector<bool> createdNew_;
};

} // namespace tvx::app
