#pragma once

#include "tvx/app/menu_commands/command_context.hpp"

namespace tvx::app {

// For its lifetime the panes follow the selection once, at its end: an edit
// that moves the selection on fills them for the new selection only, not
// for the edited activity first.
class PaneSyncHold {
public:
  explicit PaneSyncHold(CommandContext* context) : context_(context) {
    if (context_ != nullptr) {
      context_->holdPaneSync(true);
    }
  }
  PaneSyncHold(const PaneSyncHold&) = delete;
  PaneSyncHold& operator=(const PaneSyncHold&) = delete;
  ~PaneSyncHold() {
    if (context_ != nullptr) {
      context_->holdPaneSync(false);
    }
  }

private:
  CommandContext* context_;
};

} // namespace tvx::app
