#pragma once

// What layouts of files below version 5.1 lack: the filters by activity type
// that converted Gantt bars are drawn for, and the bar set of the network
// layout made beside every older Gantt layout.

#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/bar.hpp"

#include <memory>
#include <vector>

namespace tvx {

class Project;

// "Tasks", "Start Milestones", "Finish Milestones", "Start Flags", "Finish
// Flags", "Hammocks" (each "All of" one test of the activity type) and "All"
// (an empty "All of"), with fresh UUIDs.
std::vector<std::unique_ptr<Filter>> legacy_filters();

// The default filters followed by the legacy filters whose names none of
// them has: the filters an older Gantt bar may be drawn for.
std::vector<Filter> legacy_bar_candidate_filters();

// The bars of an older network layout and the filters made for them. Each
// bar's filter is a filter of the project or of `filters`, which the caller
// keeps alive as long as the bars.
struct LegacyNetworkBars {
  std::vector<std::unique_ptr<Filter>> filters;
  std::vector<Bar> bars;
};

// "Float" (hidden), "Negative Float", "Remaining", "Remaining
// (unscheduled)", "Completed", "Milestone", "Flag", "Hammock", "Constraint
// Date". A bar uses the project's filter of the same name and criteria, or
// one named "<name> (network bar)" with those criteria; otherwise a copy,
// renamed "<name> (network bar)", "<name> (network bar) 1", ... while the
// project has the name, and shared by the bars of the set that need it.
LegacyNetworkBars legacy_network_bars(const Project& project);

// Hands the filters made for the bars to the project. A filter the project
// refuses (its name is taken) is replaced in the bars by the project's
// filter of that name, so that no bar keeps a filter nobody owns.
void adopt_bar_filters(Project& project, std::vector<std::unique_ptr<Filter>> filters, std::vector<Bar>& bars);

} // namespace tvx
