#pragma once

#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/expression/stored_form.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tvx {

class Storepoint;

// ---- Stored keys ----
// Project files name activity fields by these keys. UUIDs are written in
// their 36-character lower-case form; nothing is colon-escaped (the fixed
// words and UUIDs hold no colon but the separators).

// "Activity:{}" with the target's key ("Activity:UUID", "Activity:Early
// Start"); "Activity:" for a target out of range.
std::string serialize_v1(ActivityDataTarget target);
// "Activity:Resource Assignment:{}:{}" with the resource's UUID and the
// field's key ("...:Daily Units"); empty, with the error "unknown resource
// data target", for a field out of range.
std::string serialize_v1(const ResourceAssignmentTag& tag);
// "Activity:Code Assignment:{}" with the code's UUID.
std::string serialize_v1(const CodeAssignmentTag& tag);
// "Activity:User Defined Field:{}" with the field's UUID.
std::string serialize_v1(const UserDefinedFieldTag& tag);
// The key of whichever alternative the tag holds.
std::string serialize_v1(const ActivityDataTag& tag);

// Any activity key, chosen by its prefix (case-sensitive, nothing trimmed):
// "Activity:Resource Assignment:", "Activity:Code Assignment:", "Activity:User
// Defined Field:", then "Activity:". A text with none of them gives nothing
// without a record, so that the resource and storepoint readers can try it.
template <>
std::optional<ActivityDataTag> deserialize_v1<ActivityDataTag>(std::string_view key);
// "Activity:" and one of the 89 keys, or one of the eight older keys of the
// finish ordinals ("Activity:Early Next Calendar Ordinal" reads as the early
// finish calendar ordinal), which are never written. Any other text logs
// "invalid string deserializing ActivityDataTarget: {}".
template <>
std::optional<ActivityDataTarget> deserialize_v1<ActivityDataTarget>(std::string_view key);
// The field is found by the key's end (":Daily Units"); the resource's UUID
// is read from the first 36 characters after the prefix, loosely (upper-case
// digits and unhyphenated forms read too), and may be nil. A key without a
// known field logs "invalid string deserializing ResourceAssignmentTag: {}".
template <>
std::optional<ResourceAssignmentTag> deserialize_v1<ResourceAssignmentTag>(std::string_view key);
// The rest after the prefix is read loosely as a UUID; no UUID or the nil
// UUID gives nothing without a record.
template <>
std::optional<CodeAssignmentTag> deserialize_v1<CodeAssignmentTag>(std::string_view key);
template <>
std::optional<UserDefinedFieldTag> deserialize_v1<UserDefinedFieldTag>(std::string_view key);

// ---- Labels ----
// The display label of a tag for the storepoint: a target's display name
// (always present); "Resource {} Original Cost" and the like with the
// resource's current name; the code's name; the user-defined field's name.
// Nothing when the resource, code or field is not in the storepoint.
std::optional<std::string> activity_data_tag_label(const ActivityDataTag& tag, const Storepoint& storepoint);
std::optional<std::string> resource_assignment_tag_label(const ResourceAssignmentTag& tag,
                                                         const Storepoint& storepoint);
std::optional<std::string> user_defined_field_tag_label(const UserDefinedFieldTag& tag,
                                                        const Storepoint& storepoint);

// ---- Data kinds ----
// The kind (ActivityData alternative index) of the values of a field: a
// target's own kind (0 for a target out of range); a resource-assignment
// field's kind (0 out of range); 20 (code value) for a code; for a
// user-defined field the kind of its declared type in the storepoint's
// library (text 3, date 5, duration 7, percent 10, currency 11, boolean 0,
// number 2). A field the library lacks (or no storepoint) logs an error
// and gives 0, which is also a Boolean field's kind: callers that must tell
// the two apart look for the label first.
int tag_type_data_variant_index(const ActivityDataTag& tag, const Storepoint* storepoint);
int tag_type_data_variant_index(const Storepoint* storepoint, const ActivityDataTag& tag);
// The same with the context's storepoint.
int tag_type_data_variant_index(const DataContext& context, const ActivityDataTag& tag);
// A target alone needs no storepoint.
int tag_type_data_variant_index(ActivityDataTarget target);

} // namespace tvx
