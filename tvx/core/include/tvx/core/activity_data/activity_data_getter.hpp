#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/activity_code/activity_code_value.hpp"
#include "tvx/core/values/user_defined_value.hpp"

#include <boost/uuid/uuid.hpp>

#include <optional>

namespace tvx {

class Activity;
class ActivityCode;
class Storepoint;

// Reads one field of the context's activity: the one way columns, filters,
// expressions, reports and edit commands read activity fields. A present
// value holds the kind the field lists (activity_data_target_kind and the
// like); an empty result means the field does not apply. A field that names
// a missing resource, code or user-defined field, a number out of range and
// a context without an activity all give an empty result; nothing throws
// for them and nothing is logged (except the critical-path field asked
// without a layout). No state is kept: every call sees the model as it is.
// A valueless tag throws std::bad_variant_access.
std::optional<ActivityData> activity_data_get(const ActivityDataTag& tag, const DataContext& context);

// A built-in field. Critical Path and Longest Path read the context's
// layout; the labor actual and remaining totals its project.
std::optional<ActivityData> activity_data_get_target(ActivityDataTarget target, const DataContext& context);

// A field of the activity's assignment of the tag's resource. The resource
// is found in the context's storepoint, the assignment in the activity's
// own storepoint; the fields that depend on the resource statusing read the
// context's project (none without it).
std::optional<ActivityData> activity_data_get_resource_assignment(const ResourceAssignmentTag& tag,
                                                                  const DataContext& context);

// The value of the code the activity holds in its own storepoint: the
// code's "<none>" value when it holds that, a copy of the listed value
// otherwise. None when the code is not in the library or the activity holds
// no value of it.
std::optional<ActivityCodeValue> get_code_value(const Activity& activity, const boost::uuids::uuid& code);
// The same value without a copy: the code's own entry in the library of the
// activity's storepoint, valid until that library changes; null for none.
const ActivityCodeValue* find_code_value(const Activity& activity, const boost::uuids::uuid& code);
// The same with the code already found in the library of the activity's
// storepoint, for callers that read one code of many activities.
const ActivityCodeValue* assigned_code_value(const Storepoint& storepoint, const Activity& activity,
                                             const ActivityCode& code);
// The code's entry for the UUID of a value held of it: "<none>" for its
// none UUID; null for the nil UUID or a value the code lacks.
const ActivityCodeValue* held_code_value(const ActivityCode& code, const boost::uuids::uuid& value);

// The activity's value of the field; none when the field is not in the
// library of the activity's storepoint or the activity holds no value.
std::optional<UserDefinedValue> get_user_defined_value(const Activity& activity, const boost::uuids::uuid& field);

// The activity data of a user-defined value: text, date-time, span,
// percent, currency, bool or double by the value's type; empty stays empty.
std::optional<ActivityData> user_defined_value_to_activity_data(const std::optional<UserDefinedValue>& value);

} // namespace tvx
