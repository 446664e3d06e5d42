// The Insert menu of a project frame. Insert Activity (1310, the Insert
// key), Text (1315) and Image (1316) have no item: the accelerator table and
// the tool bar send them.

#include "tvx/app/project_view.hpp"

#include "tvx/app/view/menu_table.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

constexpr MenuRow insert_menu_rows[] = {
    {1312, "Related Activity\tCtrl+R", "", ""},
    {1311, "Unrelated Activity\tCtrl+U", "", ""},
};

} // namespace

bool ProjectView::createInsertMenu() {
  insert_menu_ = append_menu_rows(new wxMenu, insert_menu_rows);
  return true;
}

} // namespace tvx::app
