/*
 * Answers questions about a field from its row in the field table, turning a target without a row
 * into empty text or -1.
 */
#include "tvx/core/activity_data/activity_data_target.hpp"

#include "tvx/core/activity_data/activity_field_table.hpp"

namespace tvx {

std::string_view activity_data_target_name(ActivityDataTarget target) {
  const ActivityField* field = find_activity_field(target);
  return field ? field->name : std::string_view{};
}

std::string_view activity_data_target_key(ActivityDataTarget target) {
  const ActivityField* field = find_activity_field(target);
  return field ? field->key : std::string_view{};
}

// Scans the rows in table order with an exact, case-sensitive match, so the first hit wins and an
// unknown key gives nullopt.
std::optional<ActivityDataTarget> activity_data_target_from_key(std::string_view key) {
  for (const ActivityField& field : activity_field_table) {
    if (field.key == key) {
      return field.target;
    }
  }
  return std::nullopt;
}

int activity_data_target_kind(ActivityDataTarget target) {
  const ActivityField* field = find_activity_field(target);
  return field ? kind_number(field->kind) : -1;
}

} // namespace tvx
