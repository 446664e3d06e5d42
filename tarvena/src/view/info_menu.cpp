// The Info menu of a project frame: the editors of the active storepoint's
// libraries.

#include "tvx/app/view/project_menu_builders.hpp"

#include "tvx/app/menu/project_menus.hpp"

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_rows.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

constexpr MenuRow info_menu_rows[] = {
    menu_item(cmd::InfoCodeLibrary),     menu_item(cmd::InfoCalendars),         menu_item(cmd::InfoCostAccounts),
    menu_item(cmd::InfoResourceLibrary), menu_item(cmd::InfoUserDefinedFields),
};

} // namespace

wxMenu* build_info_menu(ProjectMenus& menus) {
  menus.info = append_menu_rows(new wxMenu, info_menu_rows);
  return menus.info;
}

} // namespace tvx::app
