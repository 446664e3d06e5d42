#pragma once

// Menus built from rows that name commands: the command table gives each
// item its label, accelerator, help text, icon and kind, a row only where
// it stands. A submenu is a begin row, its rows and an end row. Menu bar
// menus, the main frame's menu and the chart windows' context menus are
// all built by the one builder here. Icons are the program's embedded SVG
// files at 16 by 16 pixels, set before the item is appended.

#include <span>
#include <string>
#include <vector>

class wxMenu;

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

// The text a row shows, and its help text (empty in the short form and
// for a text made for the menu); empty for an id the table lacks.
std::string menu_row_label(const MenuRow& row);
std::string menu_row_help(const MenuRow& row);

// Appends the rows to the menu and returns it; every submenu made goes to
// `submenus` (when given) in the order of its begin row. An id the command
// table lacks is logged and its row left out.
wxMenu* append_menu_rows(wxMenu* menu, std::span<const MenuRow> rows, std::vector<wxMenu*>* submenus = nullptr);

// One line per item: id, kind, label, help and "icon" when a bitmap is set,
// submenu items indented under their item; "----" for a separator. The
// golden form of a built menu.
std::string dump_menu(const wxMenu& menu);

} // namespace tvx::app
