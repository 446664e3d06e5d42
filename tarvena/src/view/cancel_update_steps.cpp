/*
 * Counts the commands from the last begin-update command onwards, including it; without one the
 * result is empty.
 */
#include "tvx/app/view/cancel_update_steps.hpp"

#include "tvx/app/static_names.hpp"

namespace tvx::app {

std::optional<std::size_t> cancel_update_undo_count(std::span<const std::string> done) {
  std::optional<std::size_t> count;
  for (const std::string& name : done) {
    if (name == begin_update_command_name) {
      // A later one restarts the count: begin, edit, begin, edit gives 2.
      count = 0;
    }
    if (count) {
      ++*count;
    }
  }
  return count;
}

} // namespace tvx::app
