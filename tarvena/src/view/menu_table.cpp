/*
 * Builds wxWidgets menus from tables and writes menus out as text. append_menu_rows fills a menu
 * it is given and hangs ready-made submenus on it, while build_menu_from_table creates the menu
 * and its nested submenus itself. dump_menu walks a finished menu recursively, whichever way it
 * was built.
 */
#include "tvx/app/view/menu_table.hpp"

#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/core.h>

#include <wx/menu.h>

#include <string_view>

namespace tvx::app {

// The submenus are handed out in the order of the Submenu rows, so the caller must list them in
// that order; surplus ones are ignored.
wxMenu* append_menu_rows(wxMenu* menu, std::span<const MenuRow> rows, std::span<wxMenu* const> submenus) {
  std::size_t next_submenu = 0;
  for (const MenuRow& row : rows) {
    if (row.kind == MenuRowKind::Separator) {
      menu->AppendSeparator();
      continue;
    }
    wxMenu* submenu = nullptr;
    if (row.kind == MenuRowKind::Submenu) {
      // With two Submenu rows and one submenu given, the second row is logged and left out, and
      // the remaining rows are still added.
      if (next_submenu >= submenus.size()) {
        TVX_LOG_ERROR("Menu row {} names a submenu that was not given", row.id);
        continue;
      }
      submenu = submenus[next_submenu++];
    }
    const wxItemKind kind = row.kind == MenuRowKind::Check ? wxITEM_CHECK : wxITEM_NORMAL;
    auto* item = new wxMenuItem(menu, row.id, wxString::FromUTF8(row.label), wxString::FromUTF8(row.help), kind,
                                submenu);
    // A stock id brings the toolkit's help text; the row's text holds.
    item->SetHelp(wxString::FromUTF8(row.help));
    // Here an empty text means no icon, whereas build_menu_from_table tests for null.
    if (std::string_view(row.icon).size() > 0) {
      item->SetBitmap(ui::wx::BitmapManager::getSvgBitmapBundle(row.icon, wxSize(16, 16)));
    }
    // The bitmap is set before this, as some wxWidgets ports require; from here on the menu owns
    // the item.
    menu->Append(item);
  }
  return menu;
}

namespace {

void dump_menu_items(const wxMenu& menu, int depth, std::string& out) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) {
      out += indent + "----\n";
      continue;
    }
    const char* kind = item->IsSubMenu() ? "submenu" : item->IsCheckable() ? "check" : "normal";
    // An item with ID 7, label Open, no help and an icon gives: 7 normal "Open" "" icon. Each
    // submenu level indents by two more spaces.
    out += fmt::format("{}{} {} \"{}\" \"{}\"{}\n", indent, item->GetId(), kind, item->GetItemLabel().utf8_string(),
                       item->GetHelp().utf8_string(), item->GetBitmapBundle().IsOk() ? " icon" : "");
    if (const wxMenu* submenu = item->GetSubMenu()) {
      dump_menu_items(*submenu, depth + 1, out);
    }
  }
}

} // namespace

std::string dump_menu(const wxMenu& menu) {
  std::string out;
  dump_menu_items(menu, 0, out);
  return out;
}

wxMenu* build_menu_from_table(std::span<const MenuEntry> entries, std::vector<wxMenu*>* submenus) {
  // A stack: the front is the finished menu, the back is the one receiving entries.
  // submenu_entries holds the begin entry of each open submenu, so `open` is one longer. Begin and
  // end entries must balance.
  std::vector<wxMenu*> open{new wxMenu};
  std::vector<const MenuEntry*> submenu_entries;
  for (const MenuEntry& entry : entries) {
    wxMenu* menu = open.back();
    switch (entry.kind) {
    case MenuEntryKind::Item: {
      auto* item = new wxMenuItem(menu, entry.id, wxString::FromUTF8(entry.label), wxString::FromUTF8(entry.help));
      if (entry.icon != nullptr) {
        item->SetBitmap(ui::wx::BitmapManager::getSvgBitmapBundle(entry.icon, wxSize(16, 16)));
      }
      menu->Append(item);
      break;
    }
    case MenuEntryKind::Check:
      menu->AppendCheckItem(entry.id, wxString::FromUTF8(entry.label), wxString::FromUTF8(entry.help));
      if (entry.checked) {
        // Check finds the item by ID in the menu, so it must follow the append.
        menu->Check(entry.id, true);
      }
      break;
    case MenuEntryKind::Separator:
      menu->AppendSeparator();
      break;
    case MenuEntryKind::SubmenuBegin:
      open.push_back(new wxMenu);
      submenu_entries.push_back(&entry);
      if (submenus != nullptr) {
        // Recorded at the begin entry, so a nested submenu comes after the one that encloses it.
        submenus->push_back(open.back());
      }
      break;
    case MenuEntryKind::SubmenuEnd: {
      // Taken before the pop, after which the back is the parent menu.
      wxMenu* submenu = open.back();
      open.pop_back();
      const MenuEntry* begin = submenu_entries.back();
      submenu_entries.pop_back();
      // The submenu is attached only once it is filled, with the ID, label and help of its begin
      // entry; those of the end entry are not used.
      open.back()->Append(begin->id, wxString::FromUTF8(begin->label), submenu, wxString::FromUTF8(begin->help));
      break;
    }
    }
  }
  return open.front();
}

} // namespace tvx::app
