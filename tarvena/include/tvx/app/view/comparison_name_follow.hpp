#pragma once

// Schedule > Manage Storepoints: comparisons listed under their storepoint's
// own name keep following it when the storepoint is renamed.

#include <boost/uuid/uuid.hpp>

#include <utility>
#include <vector>

namespace tvx {
class GanttLayout;
class Project;
} // namespace tvx

namespace tvx::app {

// Per Gantt layout of the project, the storepoints of its comparisons whose
// list name equals the storepoint's name (byte for byte), in comparison
// order. A comparison whose storepoint is missing is skipped.
using ComparisonNameFollow = std::vector<std::pair<GanttLayout*, std::vector<boost::uuids::uuid>>>;
ComparisonNameFollow comparisons_following_names(Project& project);

// After the dialog: the first comparison of each listed storepoint takes the
// storepoint's current name. Layouts no longer in the project, storepoints
// gone and comparisons gone are skipped.
void follow_storepoint_names(Project& project, const ComparisonNameFollow& follow);

} // namespace tvx::app
