// The Format menu of a project frame.

#include "tvx/app/view/project_menu_builders.hpp"

#include "tvx/app/menu/project_menus.hpp"

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_rows.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

// The rows become items in this order. None opens a submenu, so the build asks for no submenu
// list.
constexpr MenuRow format_menu_rows[] = {
    menu_item(cmd::FormatTimescale),  menu_item(cmd::FormatColumns),      menu_item(cmd::FormatBars),
    menu_item(cmd::FormatSightlines), menu_item(cmd::FormatOrganization), menu_item(cmd::FormatDates),
    menu_item(cmd::FormatCritical),
};

} // namespace

// The menu kept in menus.format and the returned one are the same object.
wxMenu* build_format_menu(ProjectMenus& menus) {
  menus.format = append_menu_rows(new wxMenu, format_menu_rows);
  return menus.format;
}

} // namespace tvx::app
