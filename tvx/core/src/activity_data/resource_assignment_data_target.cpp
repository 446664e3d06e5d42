#include "tvx/core/activity_data/resource_assignment_data_target.hpp"

#include <array>

namespace tvx {

namespace {

struct AssignmentTargetInfo {
  std::string_view key;
  int kind;
};

// One row per target, in target order.
constexpr std::array<AssignmentTargetInfo, resource_assignment_data_target_count> assignment_target_table{{
    {"Daily Units", 2},
    {"Accrue At", 15},
    {"Original Units", 2},
    {"At Completion Units", 2},
    {"Actual Units", 2},
    {"Remaining Units", 2},
    {"Original Cost", 11},
    {"At Completion Cost", 11},
    {"Actual Cost", 11},
    {"Remaining Cost", 11},
    {"Daily Cost", 11},
    {"Accrue Start", 5},
    {"Accrue Finish", 5},
}};

} // namespace

std::string_view resource_assignment_data_target_key(ResourceAssignmentDataTarget target) {
  return is_valid_resource_assignment_data_target(target)
             ? assignment_target_table[static_cast<std::size_t>(target)].key
             : std::string_view{};
}

std::optional<ResourceAssignmentDataTarget> resource_assignment_data_target_from_key(std::string_view key) {
  for (std::size_t i = 0; i < assignment_target_table.size(); ++i) {
    if (assignment_target_table[i].key == key) {
      return static_cast<ResourceAssignmentDataTarget>(i);
    }
  }
  return std::nullopt;
}

int resource_assignment_data_target_kind(ResourceAssignmentDataTarget target) {
  return is_valid_resource_assignment_data_target(target)
             ? assignment_target_table[static_cast<std::size_t>(target)].kind
             : -1;
}

} // namespace tvx
