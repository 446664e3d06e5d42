/*
 * Converts an activity data tag to a text key and back. Writing puts a prefix for the tag's kind
 * before a field key, a UUID, or a UUID and a field key joined by a colon; reading picks the kind
 * by prefix and parses what follows. Neither direction logs: a tag that has no key becomes an
 * empty string, and a text that cannot be read becomes nullopt.
 */
#include "tvx/core/expression/activity_data_tag_key.hpp"

#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <boost/uuid/uuid.hpp>

namespace tvx {

namespace {

constexpr std::string_view activity_prefix = "Activity:";
constexpr std::string_view assignment_prefix = "Activity:Resource Assignment:";
constexpr std::string_view code_prefix = "Activity:Code Assignment:";
constexpr std::string_view field_prefix = "Activity:User Defined Field:";

// A UUID written in its 36-character form, nothing else.
std::optional<boost::uuids::uuid> uuid_text(std::string_view text) {
  // The length test comes first because the hyphen checks below index up to position 23.
  if (text.size() != 36) {
    return std::nullopt;
  }
  const std::optional<boost::uuids::uuid> uuid = uuid_from_string(text);
  // A text that differs from the UUID's own spelling passes only with hyphens at 8, 13, 18 and 23,
  // the 8-4-4-4-12 grouping. This turns away other spellings that the parser may accept.
  if (!uuid || cached_uuid_to_string(*uuid) != text) {
    // Upper-case digits are read too.
    if (uuid && text[8] == '-' && text[13] == '-' && text[18] == '-' && text[23] == '-') {
      return uuid;
    }
    return std::nullopt;
  }
  return uuid;
}

} // namespace

std::string serialize_v1(const ActivityDataTag& tag) {
  return std::visit(
      [](const auto& kind) -> std::string {
        using Kind = std::decay_t<decltype(kind)>;
        // An empty key must not be written as the bare prefix. The empty string returned instead
        // matches no prefix in deserialize_v1, so it reads back as nullopt.
        if constexpr (std::is_same_v<Kind, ActivityDataTarget>) {
          const std::string_view key = activity_data_target_key(kind);
          return key.empty() ? std::string{} : std::string(activity_prefix) + std::string(key);
        } else if constexpr (std::is_same_v<Kind, ResourceAssignmentTag>) {
          const std::string_view key = resource_assignment_data_target_key(kind.target);
          if (key.empty()) {
            return {};
          }
          return std::string(assignment_prefix) + cached_uuid_to_string(kind.resource) + ":" + std::string(key);
        } else if constexpr (std::is_same_v<Kind, CodeAssignmentTag>) {
          // The last branch takes whatever kind is left, so a new alternative of the variant needs
          // its own branch before it.
          return std::string(code_prefix) + cached_uuid_to_string(kind.code);
        } else {
          return std::string(field_prefix) + cached_uuid_to_string(kind.field);
        }
      },
      tag);
}

std::optional<ActivityDataTag> deserialize_v1(std::string_view key) {
  // The longer prefixes all begin with "Activity:", so they are tested before it. In the reverse
  // order a code assignment key would be looked up as a plain activity field named "Code
  // Assignment:" plus the UUID.
  if (key.starts_with(assignment_prefix)) {
    const std::string_view rest = key.substr(assignment_prefix.size());
    // A UUID contains no colon, so the first one ends it and everything after it is the field key,
    // further colons included.
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) {
      return std::nullopt;
    }
    const std::optional<boost::uuids::uuid> resource = uuid_text(rest.substr(0, colon));
    const std::optional<ResourceAssignmentDataTarget> field =
        resource_assignment_data_target_from_key(rest.substr(colon + 1));
    if (!resource || !field) {
      return std::nullopt;
    }
    return ResourceAssignmentTag{*resource, *field};
  }
  if (key.starts_with(code_prefix)) {
    const std::optional<boost::uuids::uuid> code = uuid_text(key.substr(code_prefix.size()));
    if (!code) {
      return std::nullopt;
    }
    return CodeAssignmentTag{*code};
  }
  if (key.starts_with(field_prefix)) {
    const std::optional<boost::uuids::uuid> field = uuid_text(key.substr(field_prefix.size()));
    if (!field) {
      return std::nullopt;
    }
    return UserDefinedFieldTag{*field};
  }
  if (key.starts_with(activity_prefix)) {
    const std::optional<ActivityDataTarget> target = activity_data_target_from_key(key.substr(activity_prefix.size()));
    if (!target) {
      return std::nullopt;
    }
    return *target;
  }
  return std::nullopt;
}

} // namespace tvx
