#pragma once

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint_type.hpp"

#include <optional>
#include <string_view>

namespace tvx {

// Reads a constraint kind from free text such as "Start No Earlier",
// "start-no-earlier" or "START_NO_EARLIER": only the letters A to Z count,
// compared without regard to case, and they must spell a whole keyword.
// Empty when they spell none.
std::optional<ConstraintType> constraint_from_keyword(std::string_view text);

// Reads an activity type from free text such as "Start Milestone" or
// "Task.", by the same rule.
std::optional<ActivityType> activity_type_from_keyword(std::string_view text);

// The keyword by which expressions show an activity type: "Task",
// "StartMilestone", "FinishMilestone", "StartFlag", "FinishFlag", "Hammock";
// empty for a number outside 0 to 5.
std::string_view activity_type_to_keyword(ActivityType type);

} // namespace tvx
