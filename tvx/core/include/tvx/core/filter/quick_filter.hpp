#pragma once

#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/layout/group_path.hpp"

#include <string>

namespace tvx {

class Activity;
class ActivitySelection;
class GanttLayout;

// Criteria trees built on the spot from what the user points at; the
// caller wraps one in a Filter, names it and adds it to a layout. The
// selected activities are visited in the natural order of their IDs.

// "Any of": per selected activity, its Id equals the activity's ID.
ContainerCriteria selected_activities_criteria(const ActivitySelection& selection);

// "Any of": per selected activity, an expression criterion passing its deep
// predecessors (successors); see deep_path_expression_text. An activity
// whose text does not compile to a boolean expression is left out.
ContainerCriteria deep_predecessors_criteria(const ActivitySelection& selection);
ContainerCriteria deep_successors_criteria(const ActivitySelection& selection);

// "Any of": per distinct value of the focused column over the selected
// activities (in the column's ascending order), the column's field equals
// that value. Empty without a selection or a focused column, and for a
// column that is not a plain activity field. Activities without a value
// add nothing.
ContainerCriteria selected_cells_criteria(const ActivitySelection& selection, const GanttLayout& layout);

// The name of the selected-cells filter: "{label} is {values}", the values
// in the column's order joined by ", " with " or " before the last (", or"
// from three values on); texts in double quotes, spans of the storepoint's
// base unit as their count. When the text grows past 50 characters with
// two or more values still to come, it ends with " + {} more". Empty where
// the criteria are.
std::string quick_filter_description(const ActivitySelection& selection, const GanttLayout& layout);

// "All of": the key's field equals its value, or is blank for a key
// without one; for a path, one such criterion per key, outermost first.
ContainerCriteria group_key_criteria(const GroupKey& key);
ContainerCriteria group_path_criteria(const GroupPath& path);

// The keys' texts joined by " > ", outermost first, as many inner keys as
// stay below 54 characters (each counted with 3 more); "... > " stands for
// the keys left out.
std::string group_path_description(const GroupPath& path, const DataContext& context);

// "Any of" passing the activities a relationship from `predecessor` to
// `successor` would put on a loop: both, and every activity that is a deep
// predecessor of the one and a deep successor of the other. Empty, after a
// warning and an error record, when an expression cannot be built.
ContainerCriteria loop_criteria(const Activity& predecessor, const Activity& successor);

} // namespace tvx
