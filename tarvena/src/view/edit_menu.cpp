// The Edit menu of a project frame and its three submenus.

#include "tvx/app/project_view.hpp"

#include "tvx/app/view/edit_menu_blocks.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

constexpr MenuRow undo_redo_rows[] = {
    {wxID_UNDO, "&Undo", "", "icon-undo-50.svg"},
    {wxID_REDO, "&Redo", "", "icon-redo-50.svg"},
    menu_separator_row,
};

constexpr MenuRow edit_menu_rest_rows[] = {
    menu_separator_row,
    {51, "Fill C&ell\tCtrl+E", "Set all selected activities to the same column value from the focused activity.",
     "icon-select-column-50.svg"},
    {52, "Clear Cells\tCtrl+Delete", "", ""},
    {75, "Copy Cells &To", "", "", MenuRowKind::Submenu},
    menu_separator_row,
    {54, "&Find Activity...\tCtrl+Shift+F", "", "icon-search-50.svg"},
    {55, "Find && &Replace...\tCtrl+F", "", "icon-find-and-replace-50.svg"},
    menu_separator_row,
    link_selection_row,
    unlink_selection_row,
    menu_separator_row,
    {72, "Renumber All Activities...", "", ""},
    {73, "Renumber Selected Activities...", "", ""},
};

} // namespace

bool ProjectView::createEditMenu() {
  copy_cells_to_menu_ = new wxMenu;
  link_selection_menu_ = append_menu_rows(new wxMenu, link_selection_rows);
  unlink_selection_menu_ = append_menu_rows(new wxMenu, unlink_selection_rows);
  wxMenu* const submenus[] = {copy_cells_to_menu_, link_selection_menu_, unlink_selection_menu_};
  edit_menu_ = append_menu_rows(new wxMenu, undo_redo_rows);
  append_menu_rows(edit_menu_, editing_block_rows);
  append_menu_rows(edit_menu_, std::span(&menu_separator_row, 1));
  append_menu_rows(edit_menu_, selection_block_rows);
  append_menu_rows(edit_menu_, edit_menu_rest_rows, submenus);
  copy_cells_to_columns_.clear();
  return true;
}

} // namespace tvx::app
