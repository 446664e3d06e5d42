#pragma once

#include "tvx/core/activity_data/activity_data_tag.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// The stored key of an activity field, as project files and expression
// symbols name it: "Activity:{}" with the target's key ("Activity:UUID",
// "Activity:Early Start"), "Activity:Resource Assignment:{}:{}" with the
// resource's UUID and the field's key ("...:Daily Units"), "Activity:Code
// Assignment:{}" and "Activity:User Defined Field:{}" with the code's or
// field's UUID (36 lower-case characters). Empty for a number out of range.
std::string serialize_v1(const ActivityDataTag& tag);

// The tag of a stored key written by serialize_v1; empty for any other text.
std::optional<ActivityDataTag> deserialize_v1(std::string_view key);

} // namespace tvx
