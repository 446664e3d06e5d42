/*
 * Stores a menu path in the context's state as the last pending command and logs it.
 */
#include "tvx/app/menu_commands/command_context.hpp"

#include "tvx/core/utilities/log.hpp"

namespace tvx::app {

void pending_command(CommandContext& context, std::string_view menu_path) {
  context.state().last_pending_command = std::string(menu_path);
  TVX_LOG_INFO("{}", menu_path);
}

} // namespace tvx::app
