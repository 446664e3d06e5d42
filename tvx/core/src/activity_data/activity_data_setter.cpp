#include "tvx/core/activity_data/activity_data_setter.hpp"

#include "activity_field_write.hpp"

#include "tvx/core/activity_data/activity_field_table.hpp"

#include <fmt/format.h>

namespace tvx {

namespace {

// Whether the field takes a value of the kind: its own kind, and for the
// resources also a list of assignments.
bool accepts_kind(const ActivityField& field, ActivityDataKind kind) {
  if (field.target == ActivityDataTarget::Resources && kind == ActivityDataKind::ResourceAssignments) {
    return true;
  }
  return kind == field.kind;
}

// `value` is the setter's own, which the field's write may take.
bool set_field(Activity& activity, Storepoint* fallback, ActivityDataTarget target,
               std::optional<ActivityData>& value, ActivityDataSetMode mode, std::string* reason) {
  ActivityFieldWrite write(activity, fallback, target, value, mode, reason);
  const ActivityField* field = find_activity_field(target);
  if (!field) {
    return write.refuseFormat("There is no activity field numbered {}.", static_cast<std::int32_t>(target));
  }
  if (!field->settable()) {
    return write.refuseFormat("'{}' is read-only.", field->name);
  }
  if (!value) {
    if (!field->clearable) {
      return write.refuseFormat("'{}' does not accept an empty value.", field->name);
    }
  } else if (!accepts_kind(*field, activity_data_kind(*value))) {
    return write.refuseFormat("'{}' does not accept a value of this kind.", field->name);
  }
  return field->write(write);
}

// The built-in field a tag names; null, with the reason, for any other tag.
const ActivityDataTarget* settable_target(const ActivityDataTag& tag, std::string* reason) {
  if (tag.valueless_by_exception()) {
    throw std::bad_variant_access();
  }
  const auto* target = std::get_if<ActivityDataTarget>(&tag);
  if (!target && reason) {
    *reason = "Only the activity's own fields can be set this way.";
  }
  return target;
}

} // namespace

bool activity_data_set(Activity& activity, Storepoint* storepoint, const ActivityDataTag& tag,
                       const std::optional<ActivityData>& value, ActivityDataSetMode mode, std::string* reason) {
  const ActivityDataTarget* target = settable_target(tag, reason);
  if (!target) {
    return false;
  }
  // The setter works on its own copy of the value.
  std::optional<ActivityData> copy = value;
  return set_field(activity, storepoint, *target, copy, mode, reason);
}

bool activity_data_set(Activity& activity, Storepoint* storepoint, const ActivityDataTag& tag,
                       std::optional<ActivityData>&& value, ActivityDataSetMode mode, std::string* reason) {
  const ActivityDataTarget* target = settable_target(tag, reason);
  return target && set_field(activity, storepoint, *target, value, mode, reason);
}

bool activity_data_set_target(Activity& activity, ActivityDataTarget target, const std::optional<ActivityData>& value,
                              ActivityDataSetMode mode, std::string* reason) {
  std::optional<ActivityData> copy = value;
  return set_field(activity, nullptr, target, copy, mode, reason);
}

} // namespace tvx
