// The Insert menu of a project frame. Insert Activity (the Insert key),
// Text and Image have no item: the key table and the tool bar send them.

#include "tvx/app/view/project_menu_builders.hpp"

#include "tvx/app/menu/project_menus.hpp"

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_rows.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

constexpr MenuRow insert_menu_rows[] = {
    menu_item(cmd::InsertRelatedActivity),
    menu_item(cmd::InsertUnrelatedActivity),
};

} // namespace

wxMenu* build_insert_menu(ProjectMenus& menus) {
  menus.insert = append_menu_rows(new wxMenu, insert_menu_rows);
  return menus.insert;
}

} // namespace tvx::app
