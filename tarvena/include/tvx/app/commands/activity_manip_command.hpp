#pragma once

// Replaces the data of one activity by an edited copy, all fields at once,
// keeping its relationships valid for its (possibly new) type and revealing
// it in the active layout.

#include "tvx/app/commands/frozen_activity.hpp"
#include "tvx/app/commands/relationship_records.hpp"
#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/relationship/relationship_ref.hpp"

#include <utility>
#include <vector>

namespace tvx::app {

class ActivityManipCommand : public TarvenaCommand {
public:
  // `oldActivity` is the stored activity, `newActivity` its edited copy.
  ActivityManipCommand(const Activity& oldActivity, const Activity& newActivity, CommandHost* host);

  bool Do() override;
  bool Undo() override;

  // Whether old and new differ in a value the scheduler reads; false when
  // either cannot be thawed.
  bool needsReschedule() const;

  const std::vector<std::pair<RelationshipRef, RelationshipRef>>& changedRelationships() const;
  const std::vector<PlacedRelationshipRef>& removedRelationships() const;

private:
  FrozenActivity old_;
  FrozenActivity new_;
  std::vector<std::pair<RelationshipRef, RelationshipRef>> changed_;
  std::vector<PlacedRelationshipRef> removed_;
  bool revealed_ = false;
};

} // namespace tvx::app
