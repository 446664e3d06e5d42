// The File menu of a project frame with its Recent Projects submenu.

#include "tvx/app/view/project_menu_builders.hpp"

#include "tvx/app/menu/project_menus.hpp"

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_rows.hpp"

#include <wx/docview.h>
#include <wx/menu.h>

namespace tvx::app {
namespace {

// The Recent Projects submenu opens and closes with no rows between: its content comes from the
// file history when build_file_menu runs.
constexpr MenuRow file_menu_rows[] = {
    menu_item(cmd::FileNew),
    menu_item(cmd::FileOpen),
    menu_item(cmd::FileClose),
    menu_separator,
    menu_item(cmd::FileSave),
    menu_item(cmd::FileSaveAs),
    menu_separator,
    menu_item(cmd::FileProjectInfo),
    menu_separator,
    menu_item(cmd::FilePageSetup),
    menu_item(cmd::FilePrintPreview),
    menu_item(cmd::FilePageLayout),
    menu_item(cmd::FilePrint),
    menu_separator,
    menu_submenu(cmd::FileRecentProjects),
    menu_submenu_end,
    menu_separator,
    menu_item(cmd::FileExit),
};

} // namespace

wxMenu* build_file_menu(ProjectMenus& menus, wxDocManager* manager, wxDocument* document) {
  std::vector<wxMenu*> submenus;
  menus.file = append_menu_rows(new wxMenu, file_menu_rows, &submenus);
  // Recent Projects must stay the first submenu of the table; with no submenu at all, at() throws
  // std::out_of_range.
  menus.recent_projects = submenus.at(0);
  // Without a manager or a file history the submenu is left as the table built it.
  if (manager != nullptr && manager->GetFileHistory() != nullptr) {
    // A project that was never saved has only the manager's made-up name.
    if (document != nullptr && !document->GetFilename().empty() && document->GetDocumentSaved()) {
      manager->AddFileToHistory(document->GetFilename());
    }
    // Runs after the current project went into the history, so the submenu lists that project too.
    manager->FileHistoryAddFilesToMenu(menus.recent_projects);
  }
  return menus.file;
}

} // namespace tvx::app
