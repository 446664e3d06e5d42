#pragma once

// Replaces relationships by changed ones: one (Change Relationship, with the
// end rules) or a dialog's whole list of replacements and deletions (Change
// Relationships). Undo deletes only the new relationships Do created and
// puts the old ones back at their places.

#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/relationship/relationship_ref.hpp"

#include <cstddef>
#include <optional>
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
  // Where the latest Do removed the old relationship's link from.
  std::optional<std::size_t> removedAt_;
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
  // Where the latest Do removed each old or deleted link from.
  std::vector<std::optional<std::size_t>> replacedAt_;
  std::vector<std::optional<std::size_t>> deletedAt_;
};

} // namespace tvx::app
