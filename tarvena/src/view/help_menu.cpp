// The Help menu of a project frame (its commands are in the Help unit).

#include "tvx/app/view/project_menu_builders.hpp"

#include "tvx/app/menu/project_menus.hpp"

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_rows.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

// The rows become items from top to bottom, with the separators dividing them into five groups. A
// new row that opens a submenu would need a submenu list in the build call.
constexpr MenuRow help_menu_rows[] = {
    menu_item(cmd::HelpContents),
    menu_separator,
    menu_item(cmd::HelpShowAutoSaves),
    menu_item(cmd::HelpShowSamples),
    menu_separator,
    menu_item(cmd::HelpContactSupport),
    menu_item(cmd::HelpSendFeedback),
    menu_item(cmd::HelpWebsite),
    menu_item(cmd::HelpAdditionalLicenses),
    menu_separator,
    menu_item(cmd::HelpAbout),
    menu_item(cmd::HelpCheckForUpdates),
    menu_item(cmd::HelpChangelog),
    menu_separator,
    menu_item(cmd::HelpRestoreDefaults),
};

} // namespace

// The new menu is both stored and returned; a wxMenuBar it is appended to takes ownership of it.
wxMenu* build_help_menu(ProjectMenus& menus) {
  menus.help = append_menu_rows(new wxMenu, help_menu_rows);
  return menus.help;
}

} // namespace tvx::app
