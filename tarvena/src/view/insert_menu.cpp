// The Insert menu of a project frame. Insert Activity (the Insert key),
// Text and Image have no item: the key table and the tool bar send them.

#include "tvx/app/project_view.hpp"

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

bool ProjectView::createInsertMenu() {
  insert_menu_ = append_menu_rows(new wxMenu, insert_menu_rows);
  return true;
}

} // namespace tvx::app
