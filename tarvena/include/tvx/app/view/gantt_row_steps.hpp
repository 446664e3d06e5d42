#pragma once

// Edit > Select Next and Select Previous over the rows a Gantt chart shows.

#include <vector>

namespace tvx {
class Activity;
}

namespace tvx::render {
class GanttModel;
}

namespace tvx::app {

// The activity of the next (or previous) line of the model after the one of
// `from`, skipping group headings and rows rolled up into their heading.
// Without `from` (or with one the model has no row for), the first activity
// line going forward and none going back. Null at either end.
const Activity* gantt_step_activity(const render::GanttModel& model, const Activity* from, bool forward);

// The activities of the model's lines, top to bottom (group headings and
// rolled-up rows left out).
std::vector<Activity*> gantt_line_activities(const render::GanttModel& model);

} // namespace tvx::app
