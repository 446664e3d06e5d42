/*
 * Steps between the activities on the visible lines of a Gantt model and lists them in line order,
 * passing over lines of other row kinds. The values of visibleRows index model.rows and must be
 * ascending, because the steps search them by bisection.
 */
#include "tvx/app/view/gantt_row_steps.hpp"

#include "tvx/render/gantt/gantt_model.hpp"

#include <algorithm>
#include <variant>

namespace tvx::app {
namespace {

const Activity* activity_of_line(const render::GanttModel& model, std::size_t row) {
  const auto* activity_row = std::get_if<render::GanttActivityRow>(&model.rows[row]);
  return activity_row != nullptr ? activity_row->activity : nullptr;
}

} // namespace

const Activity* gantt_step_activity(const render::GanttModel& model, const Activity* from, bool forward) {
  const std::vector<std::size_t>& lines = model.visibleRows;
  const auto found = from != nullptr ? model.activityRows.find(from) : model.activityRows.end();
  // A null `from` and an activity the model does not know are treated alike: forward gives the
  // first visible activity, backward gives none.
  if (found == model.activityRows.end()) {
    if (!forward) {
      return nullptr;
    }
    for (const std::size_t row : lines) {
      if (const Activity* activity = activity_of_line(model, row)) {
        return activity;
      }
    }
    return nullptr;
  }
  // A rolled-up row has no line of its own: the steps start where it would
  // be.
  const std::size_t row = found->second;
  if (forward) {
    for (auto line = std::upper_bound(lines.begin(), lines.end(), row); line != lines.end(); ++line) {
      if (const Activity* activity = activity_of_line(model, *line)) {
        return activity;
      }
    }
    return nullptr;
  }
  // Stepping back before reading keeps end() from being dereferenced: with the same lines, row 5
  // goes to 2 and row 6 to 5.
  for (auto line = std::lower_bound(lines.begin(), lines.end(), row); line != lines.begin();) {
    --line;
    if (const Activity* activity = activity_of_line(model, *line)) {
      return activity;
    }
  }
  return nullptr;
}

std::vector<Activity*> gantt_line_activities(const render::GanttModel& model) {
  std::vector<Activity*> activities;
  activities.reserve(model.visibleRows.size());
  for (const std::size_t row : model.visibleRows) {
    // The model reads the activities it shows; the commands change them.
    if (const Activity* activity = activity_of_line(model, row)) {
      activities.push_back(const_cast<Activity*>(activity));
    }
  }
  return activities;
}

} // namespace tvx::app
