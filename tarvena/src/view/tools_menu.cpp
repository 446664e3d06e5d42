// The project frame's Tools menu with its Import and Export submenus.

#include "tvx/app/project_view.hpp"

#include "tvx/app/view/menu_table.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

const MenuEntry tools_menu_table[] = {
    {1324, "&Spell Checker...", MenuEntryKind::Item, "Check the spelling on all activity descriptions.",
     "icon-spellcheck-50.svg"},
    menu_separator_entry,
    {1325, "&Filters...", MenuEntryKind::Item, "", "icon-filter-50.svg"},
    {1326, "&Import", MenuEntryKind::SubmenuBegin},
    {1333, "Primavera P6 &XER..."},
    {1327, "&Primavera 3.1..."},
    {1328, "Primavera &Suretrak..."},
    {1330, "Microsoft Pro&ject XML..."},
    {1329, "&MPX..."},
    {1331, "&Excel..."},
    {1332, "&CSV..."},
    menu_submenu_end_entry,
    {1334, "&Export...", MenuEntryKind::SubmenuBegin},
    {1340, "&SDEF..."},
    {1339, "Primavera P6 &XER..."},
    {1336, "Microsoft Pro&ject XML..."},
    {1335, "&MPX..."},
    {1338, "&Excel..."},
    {1337, "&CSV..."},
    {1341, "R&aw Relationships..."},
    menu_submenu_end_entry,
    {1342, "&Reports..."},
};

} // namespace

bool ProjectView::createToolsMenu() {
  std::vector<wxMenu*> submenus;
  tools_menu_ = build_menu_from_table(tools_menu_table, &submenus);
  tools_import_menu_ = submenus.at(0);
  tools_export_menu_ = submenus.at(1);
  return true;
}

} // namespace tvx::app
