#pragma once

// The command table: one row a command, holding everything the program
// shows of it (menu label with its mnemonic, accelerator, help text, icon,
// the short label of the context menus, the tool bar's label and tip) and
// the rules that enable, check and relabel it from the menu state inputs.
// Menus, the tool bar, the context menus, the key table and the menu state
// all read these rows by the command's name (command_id.hpp).

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_state_inputs.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

class wxCommandEvent;

namespace tvx::app {

class CommandContext;

enum class CommandKind : unsigned char {
  Normal,
  Check,
  // One of a group of radio items (the developer menu's renderers).
  Radio,
  // The item that carries a submenu.
  Submenu,
  // A run of ids, `id` to `last`, each a place in a list the program fills
  // (Copy Cells To, Collapse To, Expand Level).
  Range,
};

// What a state rule sets; an empty member leaves the item as it is.
struct CommandState {
  std::optional<bool> enabled;
  std::optional<bool> checked;
  std::optional<std::string> label;
};

using CommandStateRule = CommandState (*)(const MenuStateInputs&);
// What the command does, through the view's command context.
using CommandHandler = void (*)(CommandContext&, wxCommandEvent&);

struct Command {
  cmd::Id id;
  CommandKind kind = CommandKind::Normal;
  // The menu bar's label with its mnemonic, without the accelerator.
  const char* label = "";
  // The accelerator the menu shows after a tab ("Ctrl+X"); empty for none.
  const char* key = "";
  const char* help = "";
  // An embedded SVG file; empty for none.
  const char* icon = "";
  // The short form of the context menus (no help text, no icon); null when
  // a context menu shows the menu bar's form.
  const char* context_label = nullptr;
  // The tool bar's label and tip; null for a command with no tool.
  const char* tool_label = nullptr;
  const char* tool_help = nullptr;
  // The tool's picture when it is not the menu's icon.
  const char* tool_icon = nullptr;
  // The last id of a range.
  int last = 0;
  // The menu item's and the tool's state; null leaves them as built.
  CommandStateRule menu_state = nullptr;
  CommandStateRule tool_state = nullptr;
  // Null for a command another window serves (the document manager's, the
  // command processor's, the main frame's, a pop-up menu's own).
  CommandHandler handler = nullptr;
};

// Every row, in id order within each menu's block.
std::span<const Command> command_table();

// The row of the id, the range row that holds it; null for an id that is
// no command.
const Command* find_command(int id);

// "label\tkey", or the label alone without a key.
std::string command_menu_label(const Command& command);
// The tool bar's picture of the command.
const char* command_tool_icon(const Command& command);

// "Hide Revealed Activities" without revealed activities, else
// "Hide {n} Revealed activit{y|ies}".
std::string hide_revealed_label(std::size_t revealed);

} // namespace tvx::app
