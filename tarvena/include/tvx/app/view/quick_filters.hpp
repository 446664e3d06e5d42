#pragma once

// View > Quick Filter: the filters built from the selected activities.

#include "tvx/core/filter/filter.hpp"

#include <cstddef>
#include <string>

namespace tvx {
class ActivitySelection;
}

namespace tvx::app {

enum class QuickFilterKind { SelectedActivity, PredecessorsPath, SuccessorsPath, Path };

// "Activity {id}" / "{n} Activities", "{id} Predecessors Path" /
// "{n} Activity Predecessors Path", and so on: the one-activity form with
// the focused activity's ID when exactly one activity is selected.
std::string quick_filter_name(QuickFilterKind kind, std::size_t selected, const std::string& focused_id);

// A new filter (a fresh UUID) named as above whose criteria are "Any of" the
// kind's parts: the deep predecessors, the deep successors, then the
// selection itself, as the kind has them. The selection must not be empty.
Filter make_quick_filter(QuickFilterKind kind, const ActivitySelection& selection);

} // namespace tvx::app
