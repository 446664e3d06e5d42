#pragma once

#include <cstdint>
#include <string_view>

namespace tvx {

// The kind of an activity. Milestones and flags (1 to 4) have no duration.
enum class ActivityType : std::int32_t {
  Task = 0,
  StartMilestone = 1,
  FinishMilestone = 2,
  StartFlag = 3,
  FinishFlag = 4,
  Hammock = 5,
};

inline constexpr int activity_type_count = 6;

// Start and finish milestones.
constexpr bool is_milestone_type(ActivityType type) {
  return type == ActivityType::StartMilestone || type == ActivityType::FinishMilestone;
}

// Milestones and flags: their durations read as zero and their periods are
// zero-length.
constexpr bool is_zero_duration_type(ActivityType type) {
  const auto value = static_cast<std::int32_t>(type);
  return value >= 1 && value <= 4;
}

// Every type that is not a milestone or a flag (values outside 0 to 5 too).
constexpr bool has_duration_type(ActivityType type) { return !is_zero_duration_type(type); }

// Types related only through their start (start milestone, start flag).
constexpr bool is_start_only_type(ActivityType type) {
  return type == ActivityType::StartMilestone || type == ActivityType::StartFlag;
}

// Types related only through their finish (finish milestone, finish flag).
constexpr bool is_finish_only_type(ActivityType type) {
  return type == ActivityType::FinishMilestone || type == ActivityType::FinishFlag;
}

// "task", "start_milestone", "finish_milestone", "start_flag", "finish_flag",
// "hammock"; empty for any other value.
std::string_view activity_type_token(ActivityType type);

// "Task", "Start Milestone", "Finish Milestone", "Start Flag", "Finish Flag",
// "Hammock"; empty for any other value.
std::string_view activity_type_name(ActivityType type);

} // namespace tvx
