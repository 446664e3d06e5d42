/*
 * Marks which activity rows of a Gantt model can be selected and finds the activity of the last
 * row that has a line of its own.
 */
#include "tvx/app/chart/gantt_selectable_rows.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/render/gantt/gantt_model.hpp"

#include <variant>

namespace tvx::app {

void flag_selectable_gantt_rows(render::GanttModel& model, const Storepoint* storepoint) {
  for (render::GanttRow& row : model.rows) {
    if (auto* activity_row = std::get_if<render::GanttActivityRow>(&row)) {
      activity_row->selectable = render::gantt_row_selectable(*activity_row, storepoint);
    }
  }
}

const Activity* last_drawn_row_activity(const render::GanttModel& model) {
  for (auto row = model.rows.rbegin(); row != model.rows.rend(); ++row) {
    const auto* activity_row = std::get_if<render::GanttActivityRow>(&*row);
    // A last row of another kind ends the search at once; activity rows without their own line are
    // passed over.
    if (activity_row == nullptr) {
      return nullptr;
    }
    if (activity_row->ownLine) {
      return activity_row->activity;
    }
  }
  return nullptr;
}

} // namespace tvx::app
