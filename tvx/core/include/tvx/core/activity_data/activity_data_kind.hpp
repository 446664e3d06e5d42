#pragma once

#include <cstddef>
#include <cstdint>

namespace tvx {

// The kinds of value an activity field holds, one for each alternative of
// ActivityData and in its order: the numbers are fixed, files and tables
// over kinds keep them (activity_data.hpp checks the order).
enum class ActivityDataKind : std::int32_t {
  Bool = 0,
  Int32 = 1,
  Double = 2,
  Text = 3,
  Uuid = 4,
  DateTime = 5,
  Period = 6,
  Span = 7,
  Ordinal = 8,
  WorkingOrdinal = 9,
  Percent = 10,
  Currency = 11,
  ConstraintType = 12,
  ActivityType = 13,
  ResourceType = 14,
  AccrualPoint = 15,
  Activity = 16,
  Storepoint = 17,
  Calendar = 18,
  CostAccount = 19,
  CodeValue = 20,
  ResourceAssignment = 21,
  Activities = 22,
  Predecessors = 23,
  Successors = 24,
  ResourceAssignments = 25,
  Resources = 26,
};

// The alternative index of the kind in ActivityData.
constexpr std::size_t kind_index(ActivityDataKind kind) { return static_cast<std::size_t>(kind); }

// The alternative index of activity code values, which sorts and groups
// order by their codes.
inline constexpr std::size_t code_value_kind = kind_index(ActivityDataKind::CodeValue);

// The kind's number, as the int-valued kind look-ups give it.
constexpr int kind_number(ActivityDataKind kind) { return static_cast<int>(kind); }

} // namespace tvx
