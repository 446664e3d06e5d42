/*
 * Gives the attribute name for an activity data target by looking up its row in a fixed table,
 * with empty text where there is no name.
 */
#include "tvx/convert/project_file/activity_field_attributes.hpp"

#include "tvx/core/utilities/enum_table.hpp"

#include <array>

namespace tvx {
namespace {

// Names are matched to targets by position alone, so the rows must follow the order of
// ActivityDataTarget, and a target added in the middle needs its row in the same place. Counting
// from zero, row 5 is original_duration; the eight blanks fill rows 32 to 39 and keep scheduled at
// row 40. Too many rows fail to compile, but too few do not: the missing ones at the end become
// empty views.
constexpr std::array<std::string_view, activity_data_target_count> attribute_names{
    "activity_uuid",
    "id",
    "constraint_type",
    "constraint_date",
    "description",
    "original_duration",
    "duration_at_completion",
    "actual_duration",
    "current_start",
    "current_finish",
    "current_next",
    "current_period",
    "remaining_current_start",
    "actual_start",
    "actual_finish",
    "actual_next",
    "actual_period",
    "completed_finish",
    "completed_next",
    "unstarted",
    "in_progress",
    "completed",
    "early_start",
    "early_finish",
    "early_next",
    "early_period",
    "remaining_early_start",
    "late_start",
    "late_finish",
    "late_next",
    "late_period",
    "remaining_late_start",
    "", "", "", "", "", "", "", "", // the path-schedule fields have no attribute
    "scheduled",
    "current_start_calendar_ordinal",
    "current_finish_calendar_ordinal",
    "actual_start_calendar_ordinal",
    "actual_finish_calendar_ordinal",
    "early_start_calendar_ordinal",
    "early_finish_calendar_ordinal",
    "late_start_calendar_ordinal",
    "late_finish_calendar_ordinal",
    "current_start_working_ordinal",
    "current_finish_working_ordinal",
    "actual_start_working_ordinal",
    "actual_finish_working_ordinal",
    "early_start_working_ordinal",
    "early_finish_working_ordinal",
    "late_start_working_ordinal",
    "late_finish_working_ordinal",
    "activity_type",
    "budgeted_cost",
    "cost_to_date",
    "cost_to_date_calculated",
    "cost_to_complete",
    "calendar",
    "cost_account",
    "resources",
    "labor_resources_original_units",
    "labor_resources_at_completion_units",
    "labor_resources_actual_units",
    "labor_resources_remaining_units",
    "labor_resources_original_cost",
    "labor_resources_at_completion_cost",
    "labor_resources_actual_cost",
    "labor_resources_remaining_cost",
    "free_float",
    "total_float",
    "path_float",
    "remaining_duration",
    "at_completion_percent_complete",
    "original_percent_complete",
    "physical_percent_complete",
    "predecessors",
    "successors",
    "", "", // deep predecessors and successors
    "notes",
    "critical_path",
    "longest_path",
    "topological_index",
    "activity_storepoint",
};

} // namespace

std::string_view activity_data_target_attribute(ActivityDataTarget target) {
  // A null row also gives empty text, so callers cannot tell it from a field that has no
  // attribute. The views refer to string literals and stay valid after the return.
  const std::string_view* name = enum_table_row(attribute_names, target);
  return name ? *name : std::string_view();
}

} // namespace tvx
