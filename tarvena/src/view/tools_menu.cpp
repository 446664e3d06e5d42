// The project frame's Tools menu with its Import and Export submenus.

#include "tvx/app/view/project_menu_builders.hpp"

#include "tvx/app/menu/project_menus.hpp"

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_rows.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

// The rows appear in this order. Rows between menu_submenu and menu_submenu_end go into that
// submenu, and build_tools_menu() finds the submenus by position: Import is 0, Export is 1.
constexpr MenuRow tools_menu_rows[] = {
    menu_item(cmd::ToolsSpellChecker),
    menu_separator,
    menu_item(cmd::ToolsFilters),
    menu_submenu(cmd::ToolsImport),
    menu_item(cmd::ToolsImportXer),
    menu_item(cmd::ToolsImportP3),
    menu_item(cmd::ToolsImportSureTrak),
    menu_item(cmd::ToolsImportMsProjectXml),
    menu_item(cmd::ToolsImportMpx),
    menu_item(cmd::ToolsImportExcel),
    menu_item(cmd::ToolsImportCsv),
    menu_submenu_end,
    menu_submenu(cmd::ToolsExport),
    menu_item(cmd::ToolsExportSdef),
    menu_item(cmd::ToolsExportXer),
    menu_item(cmd::ToolsExportMsProjectXml),
    menu_item(cmd::ToolsExportMpx),
    menu_item(cmd::ToolsExportExcel),
    menu_item(cmd::ToolsExportCsv),
    menu_item(cmd::ToolsExportRelationships),
    menu_submenu_end,
    menu_item(cmd::ToolsReports),
};

} // namespace

// Fills the menu and leaves pointers to it and its two submenus in menus, where later code can
// reach them.
wxMenu* build_tools_menu(ProjectMenus& menus) {
  std::vector<wxMenu*> submenus;
  menus.tools = append_menu_rows(new wxMenu, tools_menu_rows, &submenus);
  // at() throws if the table holds fewer submenus than expected, instead of storing a wild
  // pointer.
  menus.tools_import = submenus.at(0);
  menus.tools_export = submenus.at(1);
  return menus.tools;
}

} // namespace tvx::app
