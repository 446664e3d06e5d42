#pragma once

#include "tvx/core/schedule/backward_pass.hpp"
#include "tvx/core/schedule/schedule_run.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tvx {

// The finalize pass: in schedule order, settles each hammock from its
// predecessors' final dates (early dates and actual dates), then writes
// every activity's results into it through the storepoint (a hammock's
// durations too): schedule periods, floats, topological index, driving
// relationships, current period, at-completion and actual durations. Sets the storepoint's
// finish date to the project early finish (not-a-date-time when there is
// none). Logs "Finalize Pass" with its time.
void finalize_pass(ScheduleRun& run, const ProjectFinishes& finishes);

class CalendarStarts;

// The finalize pass's settling of the hammock at a position: its record made
// again from its predecessors' final early dates, its actual dates from
// their progress, and its driving relationships in the run's flags.
void settle_hammock(ScheduleRun& run, std::uint32_t position, CalendarStarts& starts);

// The finalize pass's write-back of the activity at a vertex (its driving
// links from the run's flags; `flags` is scratch); false when the activity
// could not be given all its dates.
bool write_back(ScheduleRun& run, std::size_t vertex, const ProjectEnds& ends, std::vector<std::uint8_t>& flags);

} // namespace tvx
