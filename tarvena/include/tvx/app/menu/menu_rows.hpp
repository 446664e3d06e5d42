#pragma once

// Menus built from rows that name commands: the command table gives each
// item its label, accelerator, help text, icon and kind, a row only where
// it stands. A submenu is a begin row, its rows and an end row. Menu bar
// menus, the main frame's menu and the chart windows' context menus are
// all built by the one builder here. Icons are the program's embedded SVG
// files at 16 by 16 pixels, set before the item is appended.

#include "tvx/app/menu/menu_row.hpp"

#include <span>
#include <string>
#include <vector>

class wxMenu;

namespace tvx::app {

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
