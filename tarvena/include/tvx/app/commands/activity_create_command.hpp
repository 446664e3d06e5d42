#pragma once

// Inserts one activity its caller built and makes it the only selected one.

#include "tvx/app/commands/frozen_activity.hpp"
#include "tvx/app/commands/tarvena_command.hpp"

namespace tvx::app {

class ActivityCreateCommand : public TarvenaCommand {
public:
  ActivityCreateCommand(const Activity& activity, CommandHost* host);

  bool Do() override;
  bool Undo() override;

private:
  FrozenActivity newActivity_;
};

} // namespace tvx::app
