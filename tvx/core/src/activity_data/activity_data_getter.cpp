/*
 * Reads the value a tag names from the activity in a context, giving none when the activity, the
 * storepoint or the thing named is absent. activity_data_get dispatches on the tag's type: plain
 * fields go through the field table, resource assignments through the activity's held assignments,
 * and codes and user-defined fields through the storepoint the activity belongs to. Code lookups
 * narrow step by step from find_code_value to held_code_value, handing back pointers the caller
 * does not own. Nothing is modified or cached here.
 */
#include "tvx/core/activity_data/activity_data_getter.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/activity_field_table.hpp"
#include "tvx/core/activity_data/activity_values.hpp"
#include "tvx/core/resource/activity_assignments_memo.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>

namespace tvx {

std::optional<ActivityData> activity_data_get(const ActivityDataTag& tag, const DataContext& context) {
  return std::visit(
      [&context](const auto& kind) -> std::optional<ActivityData> {
        using Kind = std::decay_t<decltype(kind)>;
        // Each branch is compiled only for its own tag type. The last one takes whatever remains
        // and needs a field member, so a new tag type without one fails to compile instead of
        // being misread.
        if constexpr (std::is_same_v<Kind, ActivityDataTarget>) {
          return activity_data_get_target(kind, context);
        } else if constexpr (std::is_same_v<Kind, ResourceAssignmentTag>) {
          return activity_data_get_resource_assignment(kind, context);
        } else if constexpr (std::is_same_v<Kind, CodeAssignmentTag>) {
          if (!context.activity) {
            return std::nullopt;
          }
          return activity_data_if<ActivityDataKind::CodeValue>(get_code_value(*context.activity, kind.code));
        } else {
          if (!context.activity) {
            return std::nullopt;
          }
          return user_defined_value_to_activity_data(get_user_defined_value(*context.activity, kind.field));
        }
      },
      tag);
}

std::optional<ActivityData> activity_data_get_target(ActivityDataTarget target, const DataContext& context) {
  const ActivityField* field = find_activity_field(target);
  // An unknown target and a missing activity look the same to the caller: both give none.
  if (!field || !context.activity) {
    return std::nullopt;
  }
  return field->read(*context.activity, context);
}

std::optional<ActivityData> activity_data_get_resource_assignment(const ResourceAssignmentTag& tag,
                                                                  const DataContext& context) {
  if (!is_valid_resource_assignment_data_target(tag.target) || !context.activity || !context.storepoint) {
    return std::nullopt;
  }
  const Activity& activity = *context.activity;
  const Storepoint* own = activity.getStorepoint();
  if (!own) {
    return std::nullopt;
  }
  // The assignment first: most activities have none of a given resource,
  // and finding it is cheaper than copying the resource out. The activity's
  // first assignment of the resource, as ResourceLibrary::getAssignment.
  const ResourceLibrary::AssignmentRange held = activity_assignments(activity, context.assignments);
  // An assignment may have no resource, so the pointer is tested before its UUID is read.
  const auto assignment = std::find_if(held.begin(), held.end(), [&tag](const ResourceAssignment& a) {
    return a.resource && a.resource->uuid() == tag.resource;
  });
  // The resource must also be found in the context's storepoint, which need not be the activity's
  // own. The value itself is read from the assignment, so the resource looked up serves only as a
  // test of presence.
  if (assignment == held.end() || !context.storepoint->resources().getResource(tag.resource)) {
    return std::nullopt;
  }
  return resource_assignment_value(*assignment, activity, tag.target, context.project);
}

const ActivityCodeValue* find_code_value(const Activity& activity, const boost::uuids::uuid& code) {
  const Storepoint* storepoint = activity.getStorepoint();
  // Both the code and the assigned value come from the activity's own storepoint, so the two
  // belong together.
  if (!storepoint) {
    return nullptr;
  }
  const ActivityCode* found = storepoint->findActivityCode(code);
  return found ? assigned_code_value(*storepoint, activity, *found) : nullptr;
}

const ActivityCodeValue* assigned_code_value(const Storepoint& storepoint, const Activity& activity,
                                             const ActivityCode& code) {
  return held_code_value(code, storepoint.getAssignedValue(activity.getUuid(), code.uuid()));
}

const ActivityCodeValue* held_code_value(const ActivityCode& code, const boost::uuids::uuid& value) {
  // Tested before the nil check: if a code's none UUID were nil, a nil value would still give the
  // none value. Any other nil UUID means nothing is assigned and gives null.
  if (value == code.noneUuid()) {
    return &code.noneValue();
  }
  if (value.is_nil()) {
    return nullptr;
  }
  return code.getValue(value);
}

std::optional<ActivityCodeValue> get_code_value(const Activity& activity, const boost::uuids::uuid& code) {
  const ActivityCodeValue* held = find_code_value(activity, code);
  if (!held) {
    return std::nullopt;
  }
  // Copied out, so the result does not depend on how long the code keeps its value.
  return *held;
}

std::optional<UserDefinedValue> get_user_defined_value(const Activity& activity, const boost::uuids::uuid& field) {
  const Storepoint* storepoint = activity.getStorepoint();
  // A field the storepoint does not contain gives none without asking the activity, even if the
  // activity still holds a value for it.
  if (!storepoint || !storepoint->containsUserDefinedField(field)) {
    return std::nullopt;
  }
  return activity.getUserDefinedValue(field);
}

std::optional<ActivityData> user_defined_value_to_activity_data(const std::optional<UserDefinedValue>& value) {
  if (!value) {
    return std::nullopt;
  }
  // Also used for typed values by the user-defined field parser, so reading and typing a field
  // produce the same kinds.
  return std::visit(
      [](const auto& content) -> std::optional<ActivityData> {
        using Content = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<Content, std::string>) {
          return make_activity_data<ActivityDataKind::Text>(content);
        } else if constexpr (std::is_same_v<Content, DateTime>) {
          return make_activity_data<ActivityDataKind::DateTime>(content);
        } else if constexpr (std::is_same_v<Content, BaseSpan>) {
          return make_activity_data<ActivityDataKind::Span>(content);
        } else if constexpr (std::is_same_v<Content, percent_t>) {
          return make_activity_data<ActivityDataKind::Percent>(content);
        } else if constexpr (std::is_same_v<Content, currency_t>) {
          return make_activity_data<ActivityDataKind::Currency>(content);
        } else if constexpr (std::is_same_v<Content, bool>) {
          return make_activity_data<ActivityDataKind::Bool>(content);
        } else {
          // Takes every content type not named above, so an added type would be treated as a
          // number unless it gets its own branch.
          return make_activity_data<ActivityDataKind::Double>(content);
        }
      },
      *value);
}

} // namespace tvx
