#pragma once

// The project frame's key table: the keys that send a command without a
// menu item of their own (the menus' accelerators are in their labels).

#include "tvx/app/menu/command_id.hpp"

#include <span>

namespace tvx::app {

struct CommandKey {
  // The toolkit's accelerator flags and key code.
  int flags = 0;
  int key = 0;
  cmd::Id id;
};

std::span<const CommandKey> project_frame_keys();

} // namespace tvx::app
