/*
 * Gives the name of an activity field: Uuid is answered directly, others come from the field
 * table, unknown targets give an empty view.
 */
#include "tvx/core/filter/activity_data_target_symbol.hpp"

#include "tvx/core/activity_data/activity_field_table.hpp"

namespace tvx {

std::string_view activity_data_target_symbol_name(ActivityDataTarget target) {
  if (target == ActivityDataTarget::Uuid) {
    return "Activity Uuid";
  }
  const ActivityField* field = find_activity_field(target);
  return field ? field->name : std::string_view{};
}

} // namespace tvx
