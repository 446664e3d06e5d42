// The Edit menu of a project frame and its three submenus.

#include "tvx/app/project_view.hpp"

#include "tvx/app/view/edit_menu_blocks.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

constexpr MenuRow undo_redo_rows[] = {
    menu_item(cmd::EditUndo),
    menu_item(cmd::EditRedo),
    menu_separator,
};

constexpr MenuRow cell_rows[] = {
    menu_separator,
    menu_item(cmd::EditFillCell),
    menu_item(cmd::EditClearCells),
    menu_submenu(cmd::EditCopyCellsTo),
    menu_submenu_end,
    menu_separator,
    menu_item(cmd::EditFindActivity),
    menu_item(cmd::EditFindReplace),
    menu_separator,
};

constexpr MenuRow renumber_rows[] = {
    menu_separator,
    menu_item(cmd::EditRenumberAllActivities),
    menu_item(cmd::EditRenumberSelectedActivities),
};

} // namespace

bool ProjectView::createEditMenu() {
  std::vector<wxMenu*> submenus;
  edit_menu_ = append_menu_rows(new wxMenu, undo_redo_rows);
  append_menu_rows(edit_menu_, editing_block_rows);
  append_menu_rows(edit_menu_, std::span(&menu_separator, 1));
  append_menu_rows(edit_menu_, selection_block_rows);
  append_menu_rows(edit_menu_, cell_rows, &submenus);
  append_menu_rows(edit_menu_, link_selection_rows, &submenus);
  append_menu_rows(edit_menu_, unlink_selection_rows, &submenus);
  append_menu_rows(edit_menu_, renumber_rows);
  copy_cells_to_menu_ = submenus.at(0);
  link_selection_menu_ = submenus.at(1);
  unlink_selection_menu_ = submenus.at(2);
  copy_cells_to_columns_.clear();
  return true;
}

} // namespace tvx::app
