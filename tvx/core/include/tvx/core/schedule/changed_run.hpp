#pragma once

#include "tvx/core/schedule/schedule_run.hpp"

#include <cstdint>
#include <span>

namespace tvx {

// Brings a run that scheduled its storepoint whole up to date after the
// durations or constraints of some activities changed (ScheduleRun::reread
// answered Changed for each; `changed` names their positions), giving the
// results a whole run would give:
//   - the forward pass again from the changed activities on, in schedule
//     order, as far as early or early-path periods change;
//   - the backward pass again for every activity stepped forward, for the
//     predecessors of every activity whose early or late periods changed
//     (their late dates and free floats read them), and on from there;
//   - every hammock settled again, the driving flags of the relationships
//     into the activities stepped, and the write-back of every activity
//     whose results can have changed (the storepoint stamps only what does).
// The activities at the positions `stamped` (those changed in any way since
// the run) are written back too, whatever changed of them.
// Every late date hangs on the project's early and early-path finishes: when
// either moves, false comes back and only a whole run may follow (the run's
// records are left part done).
bool rerun_changed(ScheduleRun& run, std::span<const std::uint32_t> changed, std::span<const std::uint32_t> stamped,
                   const ProjectFinishes& finishes);

} // namespace tvx
