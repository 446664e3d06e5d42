/*
 * Gives activity data tags their stored keys, their display labels and the number of the data kind
 * they hold. Each of the three has an entry point for the whole tag variant that finds the
 * alternative and hands over to the code for it. Keys depend on the tag alone, whereas labels and
 * kinds may need the storepoint to look up a resource, code or user-defined field. Failures come
 * back as an empty string, nullopt or kind 0, and some of them are logged as well.
 */
#include "tvx/core/expression/activity_symbols.hpp"

#include "tvx/core/activity_data/activity_data_kind.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <utility>
#include <variant>

namespace tvx {

namespace {

// The other three prefixes extend this one, so a test for it also accepts their keys. Code that
// tells the kinds apart has to try the longer ones first.
constexpr std::string_view activity_prefix = "Activity:";
constexpr std::string_view assignment_prefix = "Activity:Resource Assignment:";
constexpr std::string_view code_prefix = "Activity:Code Assignment:";
constexpr std::string_view field_prefix = "Activity:User Defined Field:";

// The keys that earlier files wrote for the finish ordinals; read, never
// written.
constexpr std::array<std::pair<std::string_view, ActivityDataTarget>, 8> older_target_keys{{
    {"Current Next Calendar Ordinal", ActivityDataTarget::CurrentFinishCalendarOrdinal},
    {"Actual Next Calendar Ordinal", ActivityDataTarget::ActualFinishCalendarOrdinal},
    {"Early Next Calendar Ordinal", ActivityDataTarget::EarlyFinishCalendarOrdinal},
    {"Late Next Calendar Ordinal", ActivityDataTarget::LateFinishCalendarOrdinal},
    {"Current Next Working Ordinal", ActivityDataTarget::CurrentFinishWorkingOrdinal},
    {"Actual Next Working Ordinal", ActivityDataTarget::ActualFinishWorkingOrdinal},
    {"Early Next Working Ordinal", ActivityDataTarget::EarlyFinishWorkingOrdinal},
    {"Late Next Working Ordinal", ActivityDataTarget::LateFinishWorkingOrdinal},
}};

// Current keys win, and the older table is searched only when they fail. "Early Next Working
// Ordinal" thus yields EarlyFinishWorkingOrdinal, and serializing that target writes its current
// key, so an old key is replaced once it is saved again.
std::optional<ActivityDataTarget> target_of_key(std::string_view key) {
  if (const std::optional<ActivityDataTarget> target = activity_data_target_from_key(key)) {
    return target;
  }
  for (const auto& [older, target] : older_target_keys) {
    if (older == key) {
      return target;
    }
  }
  return std::nullopt;
}

// The field named by the end of an assignment key (":Daily Units").
std::optional<ResourceAssignmentDataTarget> assignment_field_of_key_end(std::string_view rest) {
  // Matching from the end finds the field without parsing the UUID. For 36 characters followed by
  // ":Daily Units" the text has 48 characters and the key 11, so the colon is expected at 48 - 11
  // - 1 = 36. The strict size comparison keeps that index from going below zero, and the colon
  // test stops a key from matching as the mere tail of a longer name. If several keys fit, the
  // lowest target number wins.
  for (int number = 0; number < resource_assignment_data_target_count; ++number) {
    const auto target = static_cast<ResourceAssignmentDataTarget>(number);
    const std::string_view key = resource_assignment_data_target_key(target);
    if (rest.size() > key.size() && rest.ends_with(key) && rest[rest.size() - key.size() - 1] == ':') {
      return target;
    }
  }
  return std::nullopt;
}

// A UUID read loosely from the text, the nil UUID refused.
std::optional<boost::uuids::uuid> non_nil_uuid(std::string_view text) {
  // Code and user-defined field tags are read through here, so a key holding the nil UUID gives no
  // tag for them.
  std::optional<boost::uuids::uuid> uuid = uuid_from_string(text);
  if (uuid && uuid->is_nil()) {
    return std::nullopt;
  }
  return uuid;
}

// Widens the result for one alternative to the variant, keeping an absent tag absent.
template <class Tag>
std::optional<ActivityDataTag> as_tag(std::optional<Tag> tag) {
  if (!tag) {
    return std::nullopt;
  }
  return ActivityDataTag{*tag};
}

// The kind of each user-defined field type, in type order.
constexpr std::array<ActivityDataKind, user_defined_field_type_count> user_defined_kinds{
    ActivityDataKind::Text,    ActivityDataKind::DateTime, ActivityDataKind::Span,  ActivityDataKind::Percent,
    ActivityDataKind::Currency, ActivityDataKind::Bool,    ActivityDataKind::Double};

// Finds the kind through the field's definition, since the tag holds only its UUID. Nullopt covers
// a null storepoint, a field the storepoint does not have and a type outside the table; the caller
// turns all three into one logged error.
std::optional<int> user_defined_field_kind(const UserDefinedFieldTag& tag, const Storepoint* storepoint) {
  if (!storepoint) {
    return std::nullopt;
  }
  const auto it = storepoint->userDefinedFields().find(tag.field);
  if (it == storepoint->userDefinedFields().end()) {
    return std::nullopt;
  }
  const auto type = static_cast<std::int32_t>(it->second.type());
  // The type serves as an index into user_defined_kinds, so both bounds are checked first. Type 3
  // selects Percent, and the order of that array must follow the numbering of the types.
  if (type < 0 || type >= user_defined_field_type_count) {
    return std::nullopt;
  }
  return kind_number(user_defined_kinds[static_cast<std::size_t>(type)]);
}

} // namespace

// ---- Stored keys ----

std::string serialize_v1(ActivityDataTarget target) {
  return fmt::format("{}{}", activity_prefix, activity_data_target_key(target));
}

std::string serialize_v1(const ResourceAssignmentTag& tag) {
  // The target is checked before its key is used. The empty string returned for an unknown one
  // starts with no prefix, so deserialize_v1 gives nullopt for it.
  if (!is_valid_resource_assignment_data_target(tag.target)) {
    TVX_LOG_ERROR("unknown resource data target");
    return {};
  }
  return fmt::format("{}{}:{}", assignment_prefix, cached_uuid_to_string(tag.resource),
                     resource_assignment_data_target_key(tag.target));
}

std::string serialize_v1(const CodeAssignmentTag& tag) {
  return fmt::format("{}{}", code_prefix, cached_uuid_to_string(tag.code));
}

std::string serialize_v1(const UserDefinedFieldTag& tag) {
  return fmt::format("{}{}", field_prefix, cached_uuid_to_string(tag.field));
}

std::string serialize_v1(const ActivityDataTag& tag) {
  // Overload resolution picks the writer for the alternative held. Each alternative needs its own
  // overload: one without would convert implicitly back to ActivityDataTag and call this function
  // again without end.
  return std::visit([](const auto& alternative) { return serialize_v1(alternative); }, tag);
}

template <>
std::optional<ActivityDataTag> deserialize_v1<ActivityDataTag>(std::string_view key) {
  // Only the prefix decides which reader runs, longest forms first because "Activity:" begins them
  // all. The chosen reader tests its prefix again, as it can also be called directly. A key with
  // no known prefix gives nullopt here without a log entry.
  if (key.starts_with(assignment_prefix)) {
    return as_tag(deserialize_v1<ResourceAssignmentTag>(key));
  }
  if (key.starts_with(code_prefix)) {
    return as_tag(deserialize_v1<CodeAssignmentTag>(key));
  }
  if (key.starts_with(field_prefix)) {
    return as_tag(deserialize_v1<UserDefinedFieldTag>(key));
  }
  if (key.starts_with(activity_prefix)) {
    return as_tag(deserialize_v1<ActivityDataTarget>(key));
  }
  return std::nullopt;
}

template <>
std::optional<ActivityDataTarget> deserialize_v1<ActivityDataTarget>(std::string_view key) {
  if (!key.starts_with(activity_prefix)) {
    TVX_LOG_ERROR("invalid string deserializing ActivityDataTarget: {}", key);
    return std::nullopt;
  }
  const std::string_view name = key.substr(activity_prefix.size());
  // The lookup includes the older finish ordinal keys, so files that hold them still load.
  const std::optional<ActivityDataTarget> target = target_of_key(name);
  if (!target) {
    TVX_LOG_ERROR("invalid string deserializing ActivityDataTarget: {}", name);
  }
  return target;
}

template <>
std::optional<ResourceAssignmentTag> deserialize_v1<ResourceAssignmentTag>(std::string_view key) {
  if (!key.starts_with(assignment_prefix)) {
    TVX_LOG_ERROR("invalid string deserializing ResourceAssignmentTag: {}", key);
    return std::nullopt;
  }
  const std::string_view rest = key.substr(assignment_prefix.size());
  // The field is taken from the end and the UUID from the front, each on its own. An unknown field
  // is logged, while an unreadable UUID below returns nullopt silently.
  const std::optional<ResourceAssignmentDataTarget> field = assignment_field_of_key_end(rest);
  if (!field) {
    TVX_LOG_ERROR("invalid string deserializing ResourceAssignmentTag: {}", rest);
    return std::nullopt;
  }
  // What stands between the UUID's 36 characters and the field is not read.
  constexpr std::size_t uuid_length = 36;
  // A text shorter than 36 characters is passed on whole, since substr clips the length. The nil
  // UUID is not refused here, unlike in the code and user-defined field readers.
  const std::optional<boost::uuids::uuid> resource = uuid_from_string(rest.substr(0, uuid_length));
  if (!resource) {
    return std::nullopt;
  }
  return ResourceAssignmentTag{*resource, *field};
}

template <>
std::optional<CodeAssignmentTag> deserialize_v1<CodeAssignmentTag>(std::string_view key) {
  if (!key.starts_with(code_prefix)) {
    TVX_LOG_ERROR("invalid string deserializing CodeAssignmentTag: {}", key);
    return std::nullopt;
  }
  // Everything after the prefix goes to the UUID parser, with no length check of its own here.
  const std::optional<boost::uuids::uuid> code = non_nil_uuid(key.substr(code_prefix.size()));
  if (!code) {
    return std::nullopt;
  }
  return CodeAssignmentTag{*code};
}

template <>
std::optional<UserDefinedFieldTag> deserialize_v1<UserDefinedFieldTag>(std::string_view key) {
  if (!key.starts_with(field_prefix)) {
    TVX_LOG_ERROR("invalid string deserializing UserDefinedFieldTag: {}", key);
    return std::nullopt;
  }
  const std::optional<boost::uuids::uuid> field = non_nil_uuid(key.substr(field_prefix.size()));
  if (!field) {
    return std::nullopt;
  }
  return UserDefinedFieldTag{*field};
}

// ---- Labels ----

std::optional<std::string> resource_assignment_tag_label(const ResourceAssignmentTag& tag,
                                                         const Storepoint& storepoint) {
  // The label needs the resource's name, so a resource absent from the storepoint gives no label.
  // One named "Crane" with the field "Daily Units" gives "Resource Crane Daily Units".
  const auto resource = storepoint.resources().getResource(tag.resource);
  if (!resource) {
    return std::nullopt;
  }
  return fmt::format("Resource {} {}", resource->name(), resource_assignment_data_target_key(tag.target));
}

std::optional<std::string> user_defined_field_tag_label(const UserDefinedFieldTag& tag,
                                                        const Storepoint& storepoint) {
  const auto it = storepoint.userDefinedFields().find(tag.field);
  if (it == storepoint.userDefinedFields().end()) {
    return std::nullopt;
  }
  return it->second.name();
}

// A plain target has a fixed name and gets a label in any storepoint. The other kinds take theirs
// from an object in the storepoint, so callers must expect nullopt once that object is gone.
std::optional<std::string> activity_data_tag_label(const ActivityDataTag& tag, const Storepoint& storepoint) {
  if (const auto* target = std::get_if<ActivityDataTarget>(&tag)) {
    return std::string(activity_data_target_name(*target));
  }
  if (const auto* assignment = std::get_if<ResourceAssignmentTag>(&tag)) {
    return resource_assignment_tag_label(*assignment, storepoint);
  }
  if (const auto* code = std::get_if<CodeAssignmentTag>(&tag)) {
    const ActivityCode* found = storepoint.getActivityCode(code->code);
    if (!found) {
      return std::nullopt;
    }
    return found->name();
  }
  // Reached only when the three tests above have failed. A new alternative needs its own test
  // before this line, because std::get throws on a tag of another kind.
  return user_defined_field_tag_label(std::get<UserDefinedFieldTag>(tag), storepoint);
}

// ---- Data kinds ----

int tag_type_data_variant_index(ActivityDataTarget target) {
  // A negative kind means that the target has none and is mapped to 0, so callers cannot tell that
  // case from a real kind 0.
  const int kind = activity_data_target_kind(target);
  return kind < 0 ? 0 : kind;
}

// The storepoint is used only for user-defined fields, so it may be null for the other tags. For a
// user-defined field, null leads to the logged error and 0.
int tag_type_data_variant_index(const ActivityDataTag& tag, const Storepoint* storepoint) {
  if (const auto* target = std::get_if<ActivityDataTarget>(&tag)) {
    return tag_type_data_variant_index(*target);
  }
  if (const auto* assignment = std::get_if<ResourceAssignmentTag>(&tag)) {
    const int kind = resource_assignment_data_target_kind(assignment->target);
    return kind < 0 ? 0 : kind;
  }
  if (std::holds_alternative<CodeAssignmentTag>(tag)) {
    // Code assignments share one kind, so the code itself is not looked up and need not exist.
    return kind_number(ActivityDataKind::CodeValue);
  }
  const UserDefinedFieldTag& field = std::get<UserDefinedFieldTag>(tag);
  if (const std::optional<int> kind = user_defined_field_kind(field, storepoint)) {
    return *kind;
  }
  TVX_LOG_ERROR("Unknown UDF when looking up udf type's variant index: {}", cached_uuid_to_string(field.field));
  return 0;
}

int tag_type_data_variant_index(const Storepoint* storepoint, const ActivityDataTag& tag) {
  return tag_type_data_variant_index(tag, storepoint);
}

// Takes the storepoint from the context, so a context without one still serves tags other than
// user-defined fields.
int tag_type_data_variant_index(const DataContext& context, const ActivityDataTag& tag) {
  return tag_type_data_variant_index(tag, context.storepoint);
}

} // namespace tvx
