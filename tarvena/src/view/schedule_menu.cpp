// The project frame's Schedule menu.

#include "tvx/app/project_view.hpp"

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

bool ProjectView::createScheduleMenu() {
  schedule_menu_ = append_menu_rows(new wxMenu, schedule_menu_rows);
  const Project* shown = project();
  setUpdateModeMenus(shown != nullptr && shown->isUpdating());
  schedule_menu_->Check(cmd::ScheduleAutoScheduling, shown != nullptr && shown->autoScheduling());
  return true;
}

} // namespace tvx::app
