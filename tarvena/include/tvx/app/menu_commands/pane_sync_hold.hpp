#pragma once

#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/core/utilities/log.hpp"

#include <exception>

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
  // The sync asked for meanwhile runs here, also while an exception
  // unwinds: nothing it throws leaves the destructor.
  ~PaneSyncHold() {
    if (context_ == nullptr) {
      return;
    }
    try {
      context_->holdPaneSync(false);
    } catch (const std::exception& error) {
      TVX_LOG_ERROR("Syncing the panes failed: {}", error.what());
    } catch (...) {
      TVX_LOG_ERROR("Syncing the panes failed");
    }
  }

private:
  CommandContext* context_;
};

} // namespace tvx::app
