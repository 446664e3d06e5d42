#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tvx {

// The built-in fields of an activity. The numbers are fixed: files, tables
// over value kinds and tests name fields by them.
enum class ActivityDataTarget : std::int32_t {
  Uuid = 0,
  Id = 1,
  ConstraintType = 2,
  ConstraintDate = 3,
  Description = 4,
  OriginalDuration = 5,
  DurationAtCompletion = 6,
  ActualDuration = 7,
  CurrentStart = 8,
  CurrentFinish = 9,
  CurrentNext = 10,
  CurrentPeriod = 11,
  RemainingCurrentStart = 12,
  ActualStart = 13,
  ActualFinish = 14,
  ActualNext = 15,
  ActualPeriod = 16,
  CompletedFinish = 17,
  CompletedNext = 18,
  Unstarted = 19,
  InProgress = 20,
  Completed = 21,
  EarlyStart = 22,
  EarlyFinish = 23,
  EarlyNext = 24,
  EarlyPeriod = 25,
  RemainingEarlyStart = 26,
  LateStart = 27,
  LateFinish = 28,
  LateNext = 29,
  LatePeriod = 30,
  RemainingLateStart = 31,
  EarlyPathStart = 32,
  EarlyPathFinish = 33,
  EarlyPathNext = 34,
  EarlyPathPeriod = 35,
  LatePathStart = 36,
  LatePathFinish = 37,
  LatePathNext = 38,
  LatePathPeriod = 39,
  Scheduled = 40,
  CurrentStartCalendarOrdinal = 41,
  CurrentFinishCalendarOrdinal = 42,
  ActualStartCalendarOrdinal = 43,
  ActualFinishCalendarOrdinal = 44,
  EarlyStartCalendarOrdinal = 45,
  EarlyFinishCalendarOrdinal = 46,
  LateStartCalendarOrdinal = 47,
  LateFinishCalendarOrdinal = 48,
  CurrentStartWorkingOrdinal = 49,
  CurrentFinishWorkingOrdinal = 50,
  ActualStartWorkingOrdinal = 51,
  ActualFinishWorkingOrdinal = 52,
  EarlyStartWorkingOrdinal = 53,
  EarlyFinishWorkingOrdinal = 54,
  LateStartWorkingOrdinal = 55,
  LateFinishWorkingOrdinal = 56,
  ActivityType = 57,
  BudgetedCost = 58,
  CostToDate = 59,
  CostToDateCalculated = 60,
  CostToComplete = 61,
  Calendar = 62,
  CostAccount = 63,
  Resources = 64,
  LaborResourcesOriginalUnits = 65,
  LaborResourcesAtCompletionUnits = 66,
  LaborResourcesActualUnits = 67,
  LaborResourcesRemainingUnits = 68,
  LaborResourcesOriginalCost = 69,
  LaborResourcesAtCompletionCost = 70,
  LaborResourcesActualCost = 71,
  LaborResourcesRemainingCost = 72,
  FreeFloat = 73,
  TotalFloat = 74,
  PathFloat = 75,
  RemainingDuration = 76,
  AtCompletionPercentComplete = 77,
  OriginalPercentComplete = 78,
  PhysicalPercentComplete = 79,
  Predecessors = 80,
  Successors = 81,
  DeepPredecessors = 82,
  DeepSuccessors = 83,
  Notes = 84,
  CriticalPath = 85,
  LongestPath = 86,
  TopologicalIndex = 87,
  Storepoint = 88,
};

inline constexpr int activity_data_target_count = 89;

constexpr bool is_valid_activity_data_target(ActivityDataTarget target) {
  const auto number = static_cast<std::int32_t>(target);
  return number >= 0 && number < activity_data_target_count;
}

// The field's name in column headers, dialogs and reports; empty when the
// target is out of range.
std::string_view activity_data_target_name(ActivityDataTarget target);

// The text by which files and stored tags name the field: the display name,
// except "UUID" for the activity's UUID. Empty when out of range.
std::string_view activity_data_target_key(ActivityDataTarget target);

// The target whose stored key is the text.
std::optional<ActivityDataTarget> activity_data_target_from_key(std::string_view key);

// The alternative of the activity data value that a present value of the field
// holds; -1 when the target is out of range.
int activity_data_target_kind(ActivityDataTarget target);

} // namespace tvx
