// The Edit menu of a project frame and its three submenus.

#include "tvx/app/view/project_menu_builders.hpp"

#include "tvx/app/menu/project_menus.hpp"

#include "tvx/app/menu/menu_rows.hpp"
#include "tvx/app/view/edit_menu_blocks.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

constexpr MenuRow undo_redo_rows[] = {
    menu_item(cmd::EditUndo),
    menu_item(cmd::EditRedo),
    menu_separator,
};

// The Copy Cells To submenu is opened and closed at once, so it starts without entries. It is also
// the only submenu in this block, which build_edit_menu relies on when it picks submenus by
// position.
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

// Appends the blocks in display order and returns the menu as a raw pointer for the caller to
// place; menus keeps pointers to it and to its submenus for later use.
wxMenu* build_edit_menu(ProjectMenus& menus) {
  std::vector<wxMenu*> submenus;
  wxMenu* edit = append_menu_rows(new wxMenu, undo_redo_rows);
  append_menu_rows(edit, editing_block_rows);
  append_menu_rows(edit, std::span(&menu_separator, 1));
  append_menu_rows(edit, selection_block_rows);
  append_menu_rows(edit, cell_rows, &submenus);
  append_menu_rows(edit, link_selection_rows, &submenus);
  append_menu_rows(edit, unlink_selection_rows, &submenus);
  append_menu_rows(edit, renumber_rows);
  menus.edit = edit;
  // The positions follow the order of the three calls that pass submenus. Swapping those calls or
  // adding a submenu among them would silently attach the wrong menus here, while too few submenus
  // makes at() throw.
  menus.copy_cells_to = submenus.at(0);
  menus.link_selection = submenus.at(1);
  menus.unlink_selection = submenus.at(2);
  // The submenu was just built empty, so the list of its columns has to start empty too.
  menus.copy_cells_to_columns.clear();
  return edit;
}

} // namespace tvx::app
