#pragma once

// One row of a menu built from the command table: the command it names (or
// a separator, or the begin or end of a submenu), and what this menu alone
// changes of the command's item.

namespace tvx::app {

enum class MenuRowKind : unsigned char {
  // The command with the menu bar's texts (label, help, icon).
  Command,
  // The command with the context menus' short form: no help, no icon.
  ContextCommand,
  Separator,
  SubmenuBegin,
  SubmenuEnd,
};

struct MenuRow {
  int id = 0;
  MenuRowKind kind = MenuRowKind::Command;
  // Replaces the table's text (a text made for this menu); null keeps it.
  const char* label = nullptr;
  bool enabled = true;
  // A check item checked when the menu is built.
  bool checked = false;
};

inline constexpr MenuRow menu_separator{0, MenuRowKind::Separator};
inline constexpr MenuRow menu_submenu_end{0, MenuRowKind::SubmenuEnd};

constexpr MenuRow menu_item(int id) { return MenuRow{id}; }
constexpr MenuRow menu_context_item(int id) { return MenuRow{id, MenuRowKind::ContextCommand}; }
constexpr MenuRow menu_submenu(int id) { return MenuRow{id, MenuRowKind::SubmenuBegin}; }

} // namespace tvx::app
