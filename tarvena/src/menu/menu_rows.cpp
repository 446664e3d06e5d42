/*
 * Builds wxMenu trees out of flat spans of MenuRow, and writes finished menus out again as
 * indented text. Each row that becomes an item has its id looked up in the command table, which
 * supplies whatever label, help, icon and kind the row does not settle itself. Nesting is kept on
 * a stack of open menus instead of by recursion, so begin and end rows must pair up as brackets
 * do.
 */
#include "tvx/app/menu/menu_rows.hpp"

#include "tvx/app/menu/command_table.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"

#include <fmt/core.h>

#include <wx/menu.h>

namespace tvx::app {
namespace {

// The context menus' form, and a text made for the menu, carry no help
// text and no icon.
bool short_form(const MenuRow& row) { return row.kind == MenuRowKind::ContextCommand || row.label != nullptr; }

wxItemKind item_kind(const Command& command) {
  switch (command.kind) {
  case CommandKind::Check: return wxITEM_CHECK;
  case CommandKind::Radio: return wxITEM_RADIO;
  default: return wxITEM_NORMAL;
  }
}

} // namespace

std::string menu_row_label(const MenuRow& row) {
  if (row.label != nullptr) {
    return row.label;
  }
  // The row's own text has already won; next come the context label, for context rows alone, and
  // then the table's menu label. An id without a command gives an empty string.
  const Command* command = find_command(row.id);
  if (command == nullptr) {
    return std::string();
  }
  if (row.kind == MenuRowKind::ContextCommand && command->context_label != nullptr) {
    return command->context_label;
  }
  return command_menu_label(*command);
}

std::string menu_row_help(const MenuRow& row) {
  const Command* command = find_command(row.id);
  return command == nullptr || short_form(row) ? std::string() : std::string(command->help);
}

wxMenu* append_menu_rows(wxMenu* menu, std::span<const MenuRow> rows, std::vector<wxMenu*>* submenus) {
  // The menus being filled, innermost last, each with the row that opened it.
  std::vector<std::pair<wxMenu*, const MenuRow*>> open{{menu, nullptr}};
  for (const MenuRow& row : rows) {
    wxMenu* into = open.back().first;
    if (row.kind == MenuRowKind::Separator) {
      into->AppendSeparator();
      continue;
    }
    if (row.kind == MenuRowKind::SubmenuBegin) {
      // The new menu is filled first and attached at its end row, because a wxMenuItem takes its
      // submenu when constructed. For the rows begin A, command B, end, B lands in the new menu;
      // the end row then pops it and appends an item with A's id and label to the root.
      auto* submenu = new wxMenu;
      open.emplace_back(submenu, &row);
      if (submenus != nullptr) {
        submenus->push_back(submenu);
      }
      continue;
    }
    wxMenu* submenu = nullptr;
    const MenuRow* item_row = &row;
    if (row.kind == MenuRowKind::SubmenuEnd) {
      // The root entry must stay on the stack, since every later row reads open.back().
      if (open.size() < 2) {
        TVX_LOG_ERROR("A menu closes a submenu it did not open");
        continue;
      }
      submenu = open.back().first;
      item_row = open.back().second;
      open.pop_back();
      into = open.back().first;
    }
    const Command* command = find_command(item_row->id);
    if (command == nullptr) {
      TVX_LOG_ERROR("Menu row {} names no command", item_row->id);
      delete submenu;
      continue;
    }
    const std::string help = menu_row_help(*item_row);
    auto* item = new wxMenuItem(into, item_row->id, wxString::FromUTF8(menu_row_label(*item_row)),
                                wxString::FromUTF8(help), submenu != nullptr ? wxITEM_NORMAL : item_kind(*command),
                                submenu);
    // A stock id brings the toolkit's help text; the row's text holds.
    item->SetHelp(wxString::FromUTF8(help));
    if (!short_form(*item_row) && *command->icon != '\0') {
      item->SetBitmap(ui::wx::BitmapManager::getSvgBitmapBundle(command->icon, wxSize(16, 16)));
    }
    into->Append(item);
    if (!item_row->enabled) {
      item->Enable(false);
    }
    // wxWidgets asserts when Check is called on an item that is not checkable, so a checked mark
    // on a normal row is ignored.
    if (item_row->checked && item->IsCheckable()) {
      item->Check(true);
    }
  }
  if (open.size() > 1) {
    TVX_LOG_ERROR("A menu leaves {} submenus open", open.size() - 1);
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
    // Children follow their parent's line, two spaces deeper for each level.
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
