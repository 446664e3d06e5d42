#pragma once

// The blocks of Edit menu items that the chart windows' context menus
// repeat: editing, selection, and the Link Selection and Unlink Selection
// submenus. One list each, shared by the Edit menu and the context menus.

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_row.hpp"

namespace tvx::app {

inline constexpr MenuRow editing_block_rows[] = {
    menu_item(cmd::EditCut),
    menu_item(cmd::EditCopy),
    menu_item(cmd::EditPaste),
    menu_item(cmd::EditDelete),
};

inline constexpr MenuRow selection_block_rows[] = {
    menu_item(cmd::EditSelectAll),
    menu_item(cmd::EditInvertSelection),
};

inline constexpr MenuRow link_selection_rows[] = {
    menu_submenu(cmd::EditLinkSelection),
    menu_item(cmd::EditLinkFinishToStart),
    menu_item(cmd::EditLinkFinishToFinish),
    menu_item(cmd::EditLinkStartToStart),
    menu_item(cmd::EditLinkStartToFinish),
    menu_submenu_end,
};

inline constexpr MenuRow unlink_selection_rows[] = {
    menu_submenu(cmd::EditUnlinkSelection),
    menu_item(cmd::EditUnlinkAll),
    menu_item(cmd::EditUnlinkFinishToStart),
    menu_item(cmd::EditUnlinkFinishToFinish),
    menu_item(cmd::EditUnlinkStartToStart),
    menu_item(cmd::EditUnlinkStartToFinish),
    menu_submenu_end,
};

} // namespace tvx::app
