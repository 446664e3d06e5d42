#pragma once

#include "tvx/core/schedule/schedule_record.hpp"
#include "tvx/core/schedule/schedule_run.hpp"
#include "tvx/core/time/span.hpp"

#include <cstdint>

namespace tvx {

class ScheduleCalendar;

// What an activity's successors allow it: the latest start and finish, and
// the start-side and finish-side limits of its free float. Positive infinity
// where no successor sets one.
struct BackwardBounds {
  DateTime lateStart;
  DateTime lateFinish;
  DateTime startLimit;
  DateTime finishLimit;
};

// The dates of a late constraint or a mandatory constraint in the backward
// pass; positive infinity where none. A must-start-on date also limits the
// free float on the start side and a must-finish-on date on the finish side.
struct LateConstraintDates {
  DateTime start;
  DateTime finish;
  DateTime startOverride;
  DateTime finishOverride;
};

// The anchors of the backward pass: the ends (instant after the last) of the
// project early finish and early-path finish.
struct ProjectEnds {
  DateTime early;
  DateTime earlyPath;
};

ProjectEnds project_ends(const ProjectFinishes& finishes);

// The backward pass: every activity in reverse schedule order gets its late
// and late-path periods and its free, total and path floats; an
// as-late-as-possible activity's early period moves later by its free
// float. Logs "Backward Pass" with its time.
void backward_pass(ScheduleRun& run, const ProjectFinishes& finishes);

// The backward pass's step of the activity at one position alone, as the
// pass takes it: its successors' records must hold their final periods.
void backward_activity_step(ScheduleRun& run, std::uint32_t position, const ProjectEnds& ends);

// The bounds the activity's outgoing relationships set, counted on the
// calendar, from the successors' late and early periods (source 0) or
// late-path and early-path periods (source 1). Hammock successors take no
// part.
BackwardBounds backward_step(const ScheduleRun& run, std::uint32_t position, ScheduleCalendar& calendar, int source,
                             const ProjectEnds& ends);

// Start no later than and finish no later than, whatever the options say.
LateConstraintDates late_constraint_dates(const ScheduleRun& run, const RunActivity& activity, ScheduleCalendar& calendar);

// Must start on (while not started) and must finish on (while not finished),
// under status on current or with constraints applied.
LateConstraintDates mandatory_late_dates(const ScheduleRun& run, const RunActivity& activity, ScheduleCalendar& calendar);

} // namespace tvx
