/*
 * Maps resource assignment targets to their text keys and value kinds, and keys back to targets.
 * One table serves all three lookups, and a target's number is its row index.
 */
#include "tvx/core/activity_data/resource_assignment_data_target.hpp"

#include "tvx/core/activity_data/activity_data_kind.hpp"

#include <array>

namespace tvx {

namespace {

// Pairs a target's key with the kind of value it yields.
struct AssignmentTargetInfo {
  std::string_view key;
  ActivityDataKind kind;
};

// One row per target, in target order.
constexpr std::array<AssignmentTargetInfo, resource_assignment_data_target_count> assignment_target_table{{
    {"Daily Units", ActivityDataKind::Double},
    {"Accrue At", ActivityDataKind::AccrualPoint},
    {"Original Units", ActivityDataKind::Double},
    {"At Completion Units", ActivityDataKind::Double},
    {"Actual Units", ActivityDataKind::Double},
    {"Remaining Units", ActivityDataKind::Double},
    {"Original Cost", ActivityDataKind::Currency},
    {"At Completion Cost", ActivityDataKind::Currency},
    {"Actual Cost", ActivityDataKind::Currency},
    {"Remaining Cost", ActivityDataKind::Currency},
    {"Daily Cost", ActivityDataKind::Currency},
    {"Accrue Start", ActivityDataKind::DateTime},
    {"Accrue Finish", ActivityDataKind::DateTime},
}};

} // namespace

// The validity test keeps the index inside the table; an invalid target gives an empty key.
std::string_view resource_assignment_data_target_key(ResourceAssignmentDataTarget target) {
  return is_valid_resource_assignment_data_target(target)
             ? assignment_target_table[static_cast<std::size_t>(target)].key
             : std::string_view{};
}

std::optional<ResourceAssignmentDataTarget> resource_assignment_data_target_from_key(std::string_view key) {
  for (std::size_t i = 0; i < assignment_target_table.size(); ++i) {
    // Keys match exactly, including case and spaces, and the matching row's index becomes the
    // target.
    if (assignment_target_table[i].key == key) {
      return static_cast<ResourceAssignmentDataTarget>(i);
    }
  }
  return std::nullopt;
}

// Gives -1 for an invalid target, so callers can tell it from a kind's number.
int resource_assignment_data_target_kind(ResourceAssignmentDataTarget target) {
  return is_valid_resource_assignment_data_target(target)
             ? kind_number(assignment_target_table[static_cast<std::size_t>(target)].kind)
             : -1;
}

} // namespace tvx
