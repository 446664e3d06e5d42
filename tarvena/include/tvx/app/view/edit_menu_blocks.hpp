#pragma once

// The blocks of Edit menu items that the chart windows' context menus
// repeat: editing, selection, and the Link Selection and Unlink Selection
// submenus. One table each, shared by the Edit menu and the context menus.

#include "tvx/app/view/menu_table.hpp"

namespace tvx::app {

inline constexpr MenuRow editing_block_rows[] = {
    {48, "&Cut\tCtrl+X", "", "icon-cut-50.svg"},
    {49, "C&opy\tCtrl+C", "", "icon-copy-50.svg"},
    {50, "&Paste\tCtrl+V", "", "icon-paste-50.svg"},
    {53, "&Delete\tDelete", "Delete all selected activities.", ""},
};

inline constexpr MenuRow selection_block_rows[] = {
    {57, "Select &All\tCtrl+A", "", ""},
    {58, "&Invert Selection\tCtrl+I", "Select all activities not currently selected.", ""},
};

inline constexpr MenuRow link_selection_rows[] = {
    {62, "Link Finish to Start\tCtrl+L", "Create Finish-to-Start relationships between all selected activities.", ""},
    {64, "Link Finish to Finish", "Create Finish-to-Finish relationships between all selected activities.", ""},
    {65, "Link Start to Start", "Create Start-to-Start relationships between all selected activities.", ""},
    {63, "Link Start to Finish", "Create Start-to-Finish relationships between all selected activities.", ""},
};

inline constexpr MenuRow unlink_selection_rows[] = {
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

inline constexpr MenuRow link_selection_row{61, "&Link Selection", "", "", MenuRowKind::Submenu};
inline constexpr MenuRow unlink_selection_row{66, "&Unlink Selection", "", "", MenuRowKind::Submenu};

} // namespace tvx::app
