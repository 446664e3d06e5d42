#pragma once

// One edit applied to several activities as one history entry, each as the
// activity change command applies it; an activity that cannot be handled is
// skipped.

#include "tvx/app/commands/frozen_activity.hpp"
#include "tvx/app/commands/relationship_records.hpp"
#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/relationship/relationship_ref.hpp"

#include <cstddef>
#include <utility>
#include <vector>

namespace tvx::app {

class EditActivitiesCommand : public TarvenaCommand {
public:
  // Each pair is (edited copy, stored activity); the list is not empty.
  EditActivitiesCommand(const std::vector<std::pair<const Activity*, const Activity*>>& edits, CommandHost* host);

  bool Do() override;
  bool Undo() override;

  bool needsReschedule() const;

private:
  struct Edit {
    FrozenActivity fresh;
    FrozenActivity old;
  };
  struct Applied {
    std::size_t edit;
    std::vector<PlacedRelationshipRef> removed;
    std::vector<std::pair<RelationshipRef, RelationshipRef>> changed;
    bool revealed;
  };

  std::vector<Edit> edits_;
  // The edits the latest Do applied, in order, with their relationship
  // changes.
  std::vector<Applied> applied_;
};

} // namespace tvx::app
