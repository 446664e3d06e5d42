#pragma once

// Inserts one activity together with relationships to existing activities
// and code values copied onto it, as one step; the activity-type rules are
// tested, and told to the user, before the storepoint's own checks.

#include "tvx/app/commands/frozen_activity.hpp"
#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/activity_code/code_assignment.hpp"
#include "tvx/core/relationship/relationship_ref.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace tvx::app {

// The network line a new activity is given in a network layout.
struct NetworkLinePlacement {
  boost::uuids::uuid layout{};
  std::int32_t line = 0;
};

class CreateRelatedActivityCommand : public TarvenaCommand {
public:
  CreateRelatedActivityCommand(const Activity& activity, std::vector<RelationshipRef> relationships,
                               CodeAssignmentMap codeAssignments, CommandHost* host,
                               std::optional<NetworkLinePlacement> line = std::nullopt);

  bool Do() override;
  bool Undo() override;

  const std::vector<RelationshipRef>& relationships() const { return relationships_; }

private:
  FrozenActivity newActivity_;
  std::vector<RelationshipRef> relationships_;
  CodeAssignmentMap codeAssignments_;
  std::optional<NetworkLinePlacement> line_;
  // The layout's highest line before Do gave the activity its line.
  std::int32_t highestLineBefore_ = 0;
  bool lineGiven_ = false;
  // The activity-type message is shown by the first Do only.
  bool typeMessagesShown_ = false;
};

// The activity-type rule a relationship from a predecessor of one type to a
// successor of another breaks, as the message shown; empty when none.
std::optional<std::string> related_activity_type_message(const Activity& predecessor, const Activity& successor,
                                                         RelationshipType type);

} // namespace tvx::app
