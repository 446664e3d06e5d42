#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tvx {

// The quantities of one resource assignment that an activity field can name.
enum class ResourceAssignmentDataTarget : std::int32_t {
  DailyUnits = 0,
  AccrueAt = 1,
  OriginalUnits = 2,
  AtCompletionUnits = 3,
  ActualUnits = 4,
  RemainingUnits = 5,
  OriginalCost = 6,
  AtCompletionCost = 7,
  ActualCost = 8,
  RemainingCost = 9,
  DailyCost = 10,
  AccrueStart = 11,
  AccrueFinish = 12,
};

inline constexpr int resource_assignment_data_target_count = 13;

constexpr bool is_valid_resource_assignment_data_target(ResourceAssignmentDataTarget target) {
  const auto number = static_cast<std::int32_t>(target);
  return number >= 0 && number < resource_assignment_data_target_count;
}

// The last part of the stored key ("Daily Units"); empty when out of range.
std::string_view resource_assignment_data_target_key(ResourceAssignmentDataTarget target);

std::optional<ResourceAssignmentDataTarget> resource_assignment_data_target_from_key(std::string_view key);

// The alternative of the activity data value a present value holds; -1 when
// the target is out of range.
int resource_assignment_data_target_kind(ResourceAssignmentDataTarget target);

} // namespace tvx
