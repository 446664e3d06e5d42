// The project frame's Schedule menu.

#include "tvx/app/project_view.hpp"

#include "tvx/app/view/menu_table.hpp"

#include "tvx/core/project/project.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

const MenuEntry schedule_menu_table[] = {
    {1351, "&Sort...", MenuEntryKind::Item, "", "icon-alphabetical-sorting.svg"},
    menu_separator_entry,
    {1353, "&Begin Update"},
    {1354, "&End Update"},
    {1355, "C&ancel Update"},
    menu_separator_entry,
    {1356, "Update on Schedule"},
    menu_separator_entry,
    {1358, "&Schedule Now\tF2", MenuEntryKind::Item, "Calculate schedule."},
    {1357, "&Auto Scheduling", MenuEntryKind::Check,
     "Enable/disable rescheduling as you make changes to the schedule"},
    {1360, "Scheduling &Options...", MenuEntryKind::Item,
     "Change the scheduling method in use or other scheduling options."},
    {1352, "&Calculations..."},
    menu_separator_entry,
    {1361, "Create &Storepoint..."},
    {1362, "&Manage Storepoints..."},
    {1363, "&Compare Storepoints..."},
};

} // namespace

bool ProjectView::createScheduleMenu() {
  schedule_menu_ = build_menu_from_table(schedule_menu_table);
  const Project* shown = project();
  setUpdateModeMenus(shown != nullptr && shown->isUpdating());
  schedule_menu_->Check(1357, shown != nullptr && shown->autoScheduling());
  return true;
}

} // namespace tvx::app
