// The project frame's Schedule menu.

#include "tvx/app/view/project_menu_builders.hpp"

#include "tvx/app/menu/project_menus.hpp"

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_rows.hpp"

#include "tvx/core/project/project.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

constexpr MenuRow schedule_menu_rows[] = {
    menu_item(cmd::ScheduleSort),
    menu_separator,
    menu_item(cmd::ScheduleBeginUpdate),
    menu_item(cmd::ScheduleEndUpdate),
    menu_item(cmd::ScheduleCancelUpdate),
    menu_separator,
    menu_item(cmd::ScheduleUpdateOnSchedule),
    menu_separator,
    menu_item(cmd::ScheduleNow),
    menu_item(cmd::ScheduleAutoScheduling),
    menu_item(cmd::ScheduleSchedulingOptions),
    menu_item(cmd::ScheduleCalculations),
    menu_separator,
    menu_item(cmd::ScheduleCreateStorepoint),
    menu_item(cmd::ScheduleManageStorepoints),
    menu_item(cmd::ScheduleCompareStorepoints),
};

} // namespace

// Builds the menu and sets its states from the project. Without a project it shows the state
// outside an update, with automatic scheduling unchecked.
wxMenu* build_schedule_menu(ProjectMenus& menus, const Project* project) {
  // Stored before show_update_mode() runs, since that function does nothing while the pointer is
  // null.
  menus.schedule = append_menu_rows(new wxMenu, schedule_menu_rows);
  show_update_mode(menus, project != nullptr && project->isUpdating());
  menus.schedule->Check(cmd::ScheduleAutoScheduling, project != nullptr && project->autoScheduling());
  return menus.schedule;
}

// Can be called whenever the mode changes, even before the menu exists. Beginning an update and
// updating on schedule are open only outside an update, ending and cancelling only during one, so
// the two pairs are never enabled together.
void show_update_mode(ProjectMenus& menus, bool update_mode) {
  if (menus.schedule == nullptr) {
    return;
  }
  menus.schedule->Enable(cmd::ScheduleUpdateOnSchedule, !update_mode);
  menus.schedule->Enable(cmd::ScheduleBeginUpdate, !update_mode);
  menus.schedule->Enable(cmd::ScheduleEndUpdate, update_mode);
  menus.schedule->Enable(cmd::ScheduleCancelUpdate, update_mode);
}

} // namespace tvx::app
