#include "tvx/app/view/menu_table.hpp"

#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/core.h>

#include <wx/menu.h>

#include <string_view>

namespace tvx::app {

wxMenu* append_menu_rows(wxMenu* menu, std::span<const MenuRow> rows, std::span<wxMenu* const> submenus) {
  std::size_t next_submenu = 0;
  for (const MenuRow& row : rows) {
    if (row.kind == MenuRowKind::Separator) {
      menu->AppendSeparator();
      continue;
    }
    wxMenu* submenu = nullptr;
    if (row.kind == MenuRowKind::Submenu) {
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
    if (std::string_view(row.icon).size() > 0) {
      item->SetBitmap(ui::wx::BitmapManager::getSvgBitmapBundle(row.icon, wxSize(16, 16)));
    }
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

} // namespace tvx::app
