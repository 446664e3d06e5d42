#pragma once

#include <cstdint>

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

} // namespace tvx
