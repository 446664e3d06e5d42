#pragma once

#include "tvx/core/layout/bar.hpp"

#include <vector>

namespace tvx {

class Project;

// The bar set of a new network layout, in order: "Float" (hidden),
// "Negative Float", "Remaining", "Remaining (unscheduled)", "In-Progress",
// "Completed", "Milestone", "Flag", "Hammock", "Constraint Date".
//
// Each bar draws the activities of a project filter found by name: the
// project's own, else a copy of the default filter of that name, which is
// added to the project. A bar whose filter is found in neither is left out.
std::vector<Bar> default_network_bars(Project& project);

} // namespace tvx
