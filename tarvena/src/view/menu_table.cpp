#include "menu_table.hpp"

#include "tvx/ui/wx/bitmap_manager.hpp"

#include <wx/menu.h>

namespace tvx::app {

wxMenu* build_menu_from_table(std::span<const MenuEntry> entries, std::vector<wxMenu*>* submenus) {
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
        submenus->push_back(open.back());
      }
      break;
    case MenuEntryKind::SubmenuEnd: {
      wxMenu* submenu = open.back();
      open.pop_back();
      const MenuEntry* begin = submenu_entries.back();
      submenu_entries.pop_back();
      open.back()->Append(begin->id, wxString::FromUTF8(begin->label), submenu, wxString::FromUTF8(begin->help));
      break;
    }
    }
  }
  return open.front();
}

} // namespace tvx::app
