#pragma once

// A menu described by a table of entries: items, check items, separators
// and submenus (a begin entry, the submenu's entries, an end entry).

#include <cstddef>
#include <span>
#include <vector>

class wxMenu;

namespace tvx::app {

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
