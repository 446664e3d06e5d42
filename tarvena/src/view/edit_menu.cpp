// The Edit menu of a project frame and its three submenus.

#include "tvx/app/project_view.hpp"

#include "tvx/app/view/menu_table.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

constexpr MenuRow edit_menu_rows[] = {
    {wxID_UNDO, "&Undo", "", "icon-undo-50.svg"},
    {wxID_REDO, "&Redo", "", "icon-redo-50.svg"},
    menu_separator_row,
    {48, "&Cut\tCtrl+X", "", "icon-cut-50.svg"},
    {49, "C&opy\tCtrl+C", "", "icon-copy-50.svg"},
    {50, "&Paste\tCtrl+V", "", "icon-paste-50.svg"},
    {53, "&Delete\tDelete", "Delete all selected activities.", ""},
    menu_separator_row,
    {57, "Select &All\tCtrl+A", "", ""},
    {58, "&Invert Selection\tCtrl+I", "Select all activities not currently selected.", ""},
    menu_separator_row,
    {51, "Fill C&ell\tCtrl+E", "Set all selected activities to the same column value from the focused activity.",
     "icon-select-column-50.svg"},
    {52, "Clear Cells\tCtrl+Delete", "", ""},
    {75, "Copy Cells &To", "", "", MenuRowKind::Submenu},
    menu_separator_row,
    {54, "&Find Activity...\tCtrl+Shift+F", "", "icon-search-50.svg"},
    {55, "Find && &Replace...\tCtrl+F", "", "icon-find-and-replace-50.svg"},
    menu_separator_row,
    {61, "&Link Selection", "", "", MenuRowKind::Submenu},
    {66, "&Unlink Selection", "", "", MenuRowKind::Submenu},
    menu_separator_row,
    {72, "Renumber All Activities...", "", ""},
    {73, "Renumber Selected Activities...", "", ""},
};

constexpr MenuRow link_selection_rows[] = {
    {62, "Link Finish to Start\tCtrl+L", "Create Finish-to-Start relationships between all selected activities.", ""},
    {64, "Link Finish to Finish", "Create Finish-to-Finish relationships between all selected activities.", ""},
    {65, "Link Start to Start", "Create Start-to-Start relationships between all selected activities.", ""},
    {63, "Link Start to Finish", "Create Start-to-Finish relationships between all selected activities.", ""},
};

constexpr MenuRow unlink_selection_rows[] = {
    {71, "Unlink All\tCtrl+Shift+L", "Remove all predecessors and successors of the selected activities.", ""},
    {67, "Unlink Finish to Start", "Remove any Finish-to-Start relationships that exist between selected activities.",
     ""},
    {69, "Unlink Finish to Finish",
     "Remove any Finish-to-Finish relationships that exist between selected activities.", ""},
    {70, "Unlink Start to Start", "Remove any Start-to-Start relationships that exist between selected activities.",
     ""},
    {68, "Unlink Start to Finish", "Remove any Start-to-Finish relationships that exist between selected activities.",
     ""},
};

} // namespace

bool ProjectView::createEditMenu() {
  copy_cells_to_menu_ = new wxMenu;
  link_selection_menu_ = append_menu_rows(new wxMenu, link_selection_rows);
  unlink_selection_menu_ = append_menu_rows(new wxMenu, unlink_selection_rows);
  wxMenu* const submenus[] = {copy_cells_to_menu_, link_selection_menu_, unlink_selection_menu_};
  edit_menu_ = append_menu_rows(new wxMenu, edit_menu_rows, submenus);
  copy_cells_to_columns_.clear();
  return true;
}

} // namespace tvx::app
