#pragma once

#include "tvx/core/activity_data/activity_data_target.hpp"

#include <string_view>

namespace tvx {

// The name under which a field is written between square brackets in
// expressions and criteria texts ("Id", "Deep Predecessors"): the field's
// display name, except "Activity Uuid" for the UUID (shown as "Uuid"). Empty
// for a target out of range.
std::string_view activity_data_target_symbol_name(ActivityDataTarget target);

} // namespace tvx
