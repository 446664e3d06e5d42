#pragma once

#include "tvx/core/filter/filter.hpp"

#include <vector>

namespace tvx {

// The eighteen filters of a new project, built anew on every call (fresh
// UUIDs, owned by the caller), in this order: "Critical", "Near Critical",
// "Remaining Work", "Work In-Progress", "Remaining Tasks", "Unstarted Work",
// "4 Week Lookahead", "Tasks", "Spans", "Tasks (unscheduled)", "Milestones",
// "Flags", "Hammocks", "Negative Float", "Positive Float",
// "Open Start Tasks", "Open Finish Tasks", "All".
std::vector<Filter> default_filters();

// The three filters the chart windows apply for layout options, one each
// for the whole process: made with their criteria on first use (safely when
// several threads ask at once), then the same object with the same UUID on
// every call. No project owns them.

// "Work Remaining": Completed is true.
const Filter& work_remaining_filter();
// "Update Range": Current Period intersects the range from the previous
// storepoint's data date to the data date.
const Filter& update_range_filter();
// "Critical": Critical Path equals true.
const Filter& critical_filter();

} // namespace tvx
