#pragma once

// Which rows of a Gantt window the selection moves (Up, Down, the moves
// after an edit or a deletion) may stop at, and which row is drawn last.

namespace tvx {
class Activity;
class Storepoint;
}

namespace tvx::render {
class GanttModel;
}

namespace tvx::app {

// Flags the activity rows that have a line of their own and whose activity
// belongs to the chart's storepoint; a row inside a rolled-up band lies on
// the band's heading and a band heading names no activity, so neither is
// flagged.
void flag_selectable_gantt_rows(render::GanttModel& model, const Storepoint* storepoint);

// The activity of the last row drawn on a line of its own (the rows inside
// a rolled-up band lie on its heading); null when that row is a band
// heading or the model has no rows.
const Activity* last_drawn_row_activity(const render::GanttModel& model);

} // namespace tvx::app
