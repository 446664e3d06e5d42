#pragma once

// Creates relationships as one step. The end rules and the storepoint may
// refuse some; only the relationships created are kept, so Undo and Redo act
// on exactly those.

#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/core/relationship/relationship_ref.hpp"

#include <vector>

namespace tvx::app {

class RelationshipCreateCommand : public TarvenaCommand {
public:
  // The relationships lie in one storepoint; not empty. With
  // `reportRefusals` the storepoint's refusals are shown to the user (the
  // end rules' refusals always are).
  RelationshipCreateCommand(const std::vector<Relationship>& relationships, CommandHost* host,
                            bool reportRefusals);

  bool Do() override;
  bool Undo() override;

  const std::vector<RelationshipRef>& relationships() const { return relationships_; }

private:
  bool reportRefusals_;
  std::vector<RelationshipRef> relationships_;
};

} // namespace tvx::app
