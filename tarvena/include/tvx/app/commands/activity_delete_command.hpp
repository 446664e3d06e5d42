#pragma once

// Removes activities with their relationships, code values and resource
// assignments; Undo puts every one back, the activities and relationships
// at their places.

#include "tvx/app/commands/frozen_activity.hpp"
#include "tvx/app/commands/relationship_records.hpp"
#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/activity_code/code_assignment.hpp"
#include "tvx/core/resource/resource_assignment.hpp"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tvx::app {

class ActivityDeleteCommand : public TarvenaCommand {
public:
  // The activities of one storepoint, in selection order; not empty.
  ActivityDeleteCommand(const std::vector<const Activity*>& activities, CommandHost* host);

  bool Do() override;
  bool Undo() override;

private:
  // The IDs to delete, in the given order (the log, deletion and
  // restoration order).
  std::vector<std::string> ids_;
  // Undo data of the latest Do: each deleted activity with its place in the
  // activity list, in deletion order.
  std::vector<std::pair<std::size_t, FrozenActivity>> deletedActivities_;
  std::vector<PlacedRelationshipRef> deletedRelationships_;
  std::vector<std::pair<boost::uuids::uuid, CodeAssignmentMap>> deletedCodeAssignments_;
  std::vector<ResourceAssignment> deletedAssignments_;
};

} // namespace tvx::app
