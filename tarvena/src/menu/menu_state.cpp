/*
 * Computes menu and tool states in one shared walk of the command table, where a pointer to member
 * picks which of a command's two rules runs.
 */
#include "tvx/app/menu/menu_state.hpp"

#include "tvx/app/menu/command_table.hpp"

namespace tvx::app {
namespace {

std::vector<MenuItemState> compute_state(const MenuStateInputs& inputs, CommandStateRule Command::*rule) {
  std::vector<MenuItemState> items;
  for (const Command& command : command_table()) {
    // A command with a null rule gets no entry, so positions in the result need not match the
    // table's.
    if (const CommandStateRule state = command.*rule) {
      CommandState result = state(inputs);
      items.push_back(MenuItemState{command.id, result.enabled, result.checked, std::move(result.label)});
    }
  }
  return items;
}

} // namespace

std::vector<MenuItemState> compute_menu_state(const MenuStateInputs& inputs) {
  return compute_state(inputs, &Command::menu_state);
}

std::vector<MenuItemState> compute_tool_state(const MenuStateInputs& inputs) {
  return compute_state(inputs, &Command::tool_state);
}

} // namespace tvx::app
