#include "tvx/core/activity_data/activity_data_target.hpp"

#include <array>

namespace tvx {

namespace {

struct TargetInfo {
  std::string_view name;
  std::string_view key;
  int kind;
};

// One row per target, in target order.
constexpr std::array<TargetInfo, activity_data_target_count> target_table{{
    {"Uuid", "UUID", 4},
    {"Id", "Id", 3},
    {"Constraint Type", "Constraint Type", 12},
    {"Constraint Date", "Constraint Date", 5},
    {"Description", "Description", 3},
    {"Original Duration", "Original Duration", 7},
    {"Duration At Completion", "Duration At Completion", 7},
    {"Actual Duration", "Actual Duration", 7},
    {"Current Start", "Current Start", 5},
    {"Current Finish", "Current Finish", 5},
    {"Current Next", "Current Next", 5},
    {"Current Period", "Current Period", 6},
    {"Remaining Current Start", "Remaining Current Start", 5},
    {"Actual Start", "Actual Start", 5},
    {"Actual Finish", "Actual Finish", 5},
    {"Actual Next", "Actual Next", 5},
    {"Actual Period", "Actual Period", 6},
    {"Completed Finish", "Completed Finish", 5},
    {"Completed Next", "Completed Next", 5},
    {"Unstarted", "Unstarted", 0},
    {"In Progress", "In Progress", 0},
    {"Completed", "Completed", 0},
    {"Early Start", "Early Start", 5},
    {"Early Finish", "Early Finish", 5},
    {"Early Next", "Early Next", 5},
    {"Early Period", "Early Period", 6},
    {"Remaining Early Start", "Remaining Early Start", 5},
    {"Late Start", "Late Start", 5},
    {"Late Finish", "Late Finish", 5},
    {"Late Next", "Late Next", 5},
    {"Late Period", "Late Period", 6},
    {"Remaining Late Start", "Remaining Late Start", 5},
    {"Early Path Start", "Early Path Start", 5},
    {"Early Path Finish", "Early Path Finish", 5},
    {"Early Path Next", "Early Path Next", 5},
    {"Early Path Period", "Early Path Period", 6},
    {"Late Path Start", "Late Path Start", 5},
    {"Late Path Finish", "Late Path Finish", 5},
    {"Late Path Next", "Late Path Next", 5},
    {"Late Path Period", "Late Path Period", 6},
    {"Scheduled", "Scheduled", 0},
    {"Current Start Calendar Ordinal", "Current Start Calendar Ordinal", 8},
    {"Current Finish Calendar Ordinal", "Current Finish Calendar Ordinal", 8},
    {"Actual Start Calendar Ordinal", "Actual Start Calendar Ordinal", 8},
    {"Actual Finish Calendar Ordinal", "Actual Finish Calendar Ordinal", 8},
    {"Early Start Calendar Ordinal", "Early Start Calendar Ordinal", 8},
    {"Early Finish Calendar Ordinal", "Early Finish Calendar Ordinal", 8},
    {"Late Start Calendar Ordinal", "Late Start Calendar Ordinal", 8},
    {"Late Finish Calendar Ordinal", "Late Finish Calendar Ordinal", 8},
    {"Current Start Working Ordinal", "Current Start Working Ordinal", 9},
    {"Current Finish Working Ordinal", "Current Finish Working Ordinal", 9},
    {"Actual Start Working Ordinal", "Actual Start Working Ordinal", 9},
    {"Actual Finish Working Ordinal", "Actual Finish Working Ordinal", 9},
    {"Early Start Working Ordinal", "Early Start Working Ordinal", 9},
    {"Early Finish Working Ordinal", "Early Finish Working Ordinal", 9},
    {"Late Start Working Ordinal", "Late Start Working Ordinal", 9},
    {"Late Finish Working Ordinal", "Late Finish Working Ordinal", 9},
    {"Activity Type", "Activity Type", 13},
    {"Budgeted Cost", "Budgeted Cost", 11},
    {"Cost To Date", "Cost To Date", 11},
    {"Cost To Date Calculated", "Cost To Date Calculated", 0},
    {"Cost To Complete", "Cost To Complete", 11},
    {"Calendar", "Calendar", 18},
    {"Cost Account", "Cost Account", 19},
    {"Resources", "Resources", 26},
    {"Labor Resources Original Units", "Labor Resources Original Units", 2},
    {"Labor Resources At Completion Units", "Labor Resources At Completion Units", 2},
    {"Labor Resources Actual Units", "Labor Resources Actual Units", 2},
    {"Labor Resources Remaining Units", "Labor Resources Remaining Units", 2},
    {"Labor Resources Original Cost", "Labor Resources Original Cost", 11},
    {"Labor Resources At Completion Cost", "Labor Resources At Completion Cost", 11},
    {"Labor Resources Actual Cost", "Labor Resources Actual Cost", 11},
    {"Labor Resources Remaining Cost", "Labor Resources Remaining Cost", 11},
    {"Free Float", "Free Float", 7},
    {"Total Float", "Total Float", 7},
    {"Path Float", "Path Float", 7},
    {"Remaining Duration", "Remaining Duration", 7},
    {"At Completion Percent Complete", "At Completion Percent Complete", 10},
    {"Original Percent Complete", "Original Percent Complete", 10},
    {"Physical Percent Complete", "Physical Percent Complete", 10},
    {"Predecessors", "Predecessors", 23},
    {"Successors", "Successors", 24},
    {"Deep Predecessors", "Deep Predecessors", 22},
    {"Deep Successors", "Deep Successors", 22},
    {"Notes", "Notes", 3},
    {"Critical Path", "Critical Path", 0},
    {"Longest Path", "Longest Path", 0},
    {"Topological Index", "Topological Index", 1},
    {"Storepoint", "Storepoint", 17},
}};

const TargetInfo* info_of(ActivityDataTarget target) {
  return is_valid_activity_data_target(target) ? &target_table[static_cast<std::size_t>(target)] : nullptr;
}

} // namespace

std::string_view activity_data_target_name(ActivityDataTarget target) {
  const TargetInfo* info = info_of(target);
  return info ? info->name : std::string_view{};
}

std::string_view activity_data_target_key(ActivityDataTarget target) {
  const TargetInfo* info = info_of(target);
  return info ? info->key : std::string_view{};
}

std::optional<ActivityDataTarget> activity_data_target_from_key(std::string_view key) {
  for (std::size_t i = 0; i < target_table.size(); ++i) {
    if (target_table[i].key == key) {
      return static_cast<ActivityDataTarget>(i);
    }
  }
  return std::nullopt;
}

int activity_data_target_kind(ActivityDataTarget target) {
  const TargetInfo* info = info_of(target);
  return info ? info->kind : -1;
}

} // namespace tvx
