#pragma once

// The state of the project frame's menu items and tools, computed by the
// command table's rules from what the active chart window, its selection,
// the dock panes and the project show; the view gathers the inputs and
// applies the changed items.

#include "tvx/app/menu/menu_state_inputs.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tvx::app {

// One item: what to set; an empty member is left as it is.
struct MenuItemState {
  int id = 0;
  std::optional<bool> enabled;
  std::optional<bool> checked;
  std::optional<std::string> label;

  friend bool operator==(const MenuItemState&, const MenuItemState&) = default;
};

// Every menu item with a state rule, in command table order.
std::vector<MenuItemState> compute_menu_state(const MenuStateInputs& inputs);
// The tools of the project frame's tool bar (checked = toggled).
std::vector<MenuItemState> compute_tool_state(const MenuStateInputs& inputs);

} // namespace tvx::app
