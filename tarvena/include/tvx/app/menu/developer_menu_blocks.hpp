#pragma once

// The block both developer menus share (the start page's and a project
// frame's): the crash submenu and the tools after it.

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_row.hpp"

namespace tvx::app {

inline constexpr MenuRow developer_crash_rows[] = {
    menu_submenu(cmd::DevCrashMenu),
    menu_item(cmd::DevAccessViolation),
    menu_item(cmd::DevExceedArrayBounds),
    menu_item(cmd::DevStackOverflow),
    menu_item(cmd::DevDivideByZero),
    menu_item(cmd::DevThrowStdException),
    menu_item(cmd::DevThrowExceptionWithLocation),
    menu_item(cmd::DevThrowUnknownException),
    menu_item(cmd::DevThrowHandledStdException),
    menu_item(cmd::DevLoggerError),
    menu_submenu_end,
    menu_separator,
    menu_item(cmd::DevStartLocalConversionServer),
    menu_item(cmd::DevBtrieveAvailable),
    menu_separator,
    menu_item(cmd::DevDecompressProject),
    menu_item(cmd::DevXerToSqlite),
};

} // namespace tvx::app
