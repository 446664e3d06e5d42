#pragma once

// Schedule > Cancel Update over the command history.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace tvx::app {

// How many undos take the history back to before the last done Begin Update
// command: that command and every done command after it. `done` names the
// done commands, oldest first. Nothing when no Begin Update command is
// among them.
std::optional<std::size_t> cancel_update_undo_count(std::span<const std::string> done);

} // namespace tvx::app
