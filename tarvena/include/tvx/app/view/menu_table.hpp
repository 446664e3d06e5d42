#pragma once

// Menus built from tables of rows: each row is an item (id, label with its
// accelerator after a tab, help text, icon file name), a check item, a
// separator or a submenu that takes the next of the menus handed in. Icons are the
// program's embedded SVG files at 16 by 16 pixels, set before the item is
// appended.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

class wxMenu;

namespace tvx::app {

enum class MenuRowKind { Item, Check, Separator, Submenu };

struct MenuRow {
  int id = 0;
  const char* label = "";
  const char* help = "";
  // Empty for an item without icon.
  const char* icon = "";
  MenuRowKind kind = MenuRowKind::Item;
};

inline constexpr MenuRow menu_separator_row{0, "", "", "", MenuRowKind::Separator};

// Appends the rows to the menu; each submenu row takes the next entry of
// `submenus` (owned by the menu once appended). Returns the menu.
wxMenu* append_menu_rows(wxMenu* menu, std::span<const MenuRow> rows, std::span<wxMenu* const> submenus = {});

// One line per item: id, kind, label, help and "icon" when a bitmap is set,
// submenu items indented under their item; "----" for a separator. The
// golden form of a built menu.
std::string dump_menu(const wxMenu& menu);

// The nested form of a table: a submenu is a begin entry, its entries and an
// end entry, and check items may start checked.
enum class MenuEntryKind { Item, Check, Separator, SubmenuBegin, SubmenuEnd };

struct MenuEntry {
  int id = 0;
  const char* label = nullptr;
  MenuEntryKind kind = MenuEntryKind::Item;
  const char* help = "";
  // An embedded SVG file drawn at 16 by 16 pixels; none when null.
  const char* icon = nullptr;
  // A check item checked when the menu is built.
  bool checked = false;
};

inline constexpr MenuEntry menu_separator_entry{0, nullptr, MenuEntryKind::Separator};
inline constexpr MenuEntry menu_submenu_end_entry{0, nullptr, MenuEntryKind::SubmenuEnd};

// The menu of the entries; the submenus are appended to `submenus` (when
// given) in the order of their begin entries.
wxMenu* build_menu_from_table(std::span<const MenuEntry> entries, std::vector<wxMenu*>* submenus = nullptr);

} // namespace tvx::app
