/*
 * Looks up the token and the display name of an activity type in one table.
 */
#include "tvx/core/activity/activity_type.hpp"

#include "tvx/core/utilities/enum_table.hpp"

#include <array>

namespace tvx {

namespace {

struct ActivityTypeTexts {
  std::string_view token;
  std::string_view name;
};

// The rows must follow the order of the enum values, because the lookup has nothing but the type
// to go by.
constexpr std::array<ActivityTypeTexts, activity_type_count> activity_type_texts{{
    {"task", "Task"},
    {"start_milestone", "Start Milestone"},
    {"finish_milestone", "Finish Milestone"},
    {"start_flag", "Start Flag"},
    {"finish_flag", "Finish Flag"},
    {"hammock", "Hammock"},
}};

} // namespace

// A type without a row gives an empty text, not an error.
std::string_view activity_type_token(ActivityType type) {
  const ActivityTypeTexts* texts = enum_table_row(activity_type_texts, type);
  return texts ? texts->token : std::string_view{};
}

std::string_view activity_type_name(ActivityType type) {
  const ActivityTypeTexts* texts = enum_table_row(activity_type_texts, type);
  return texts ? texts->name : std::string_view{};
}

} // namespace tvx
