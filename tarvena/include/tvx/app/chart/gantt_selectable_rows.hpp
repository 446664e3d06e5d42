#pragma once

// Which rows of a Gantt window the selection moves (Up, Down, the moves
// after an edit or a deletion) may stop at.

namespace tvx {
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

} // namespace tvx::app
