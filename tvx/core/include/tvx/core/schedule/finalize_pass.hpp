#pragma once

#include "tvx/core/schedule/schedule_run.hpp"

namespace tvx {

// The finalize pass: in schedule order, settles each hammock from its
// predecessors' final dates (early dates and actual dates), then writes
// every activity's results into it through the storepoint (a hammock's
// durations too): schedule periods, floats, topological index, driving
// relationships, current period, at-completion and actual durations. Sets the storepoint's
// finish date to the project early finish (not-a-date-time when there is
// none). Logs "Finalize Pass" with its time.
void finalize_pass(ScheduleRun& run, const ProjectFinishes& finishes);

} // namespace tvx
