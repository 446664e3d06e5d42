/*
 * Converts a ResourceDataTag to a stored key, the prefix followed by the tag's name, and reads
 * such a key back.
 */
#include "tvx/core/expression/resource_symbols.hpp"

#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

namespace tvx {

namespace {

constexpr std::string_view resource_key_prefix = "Resource:";

} // namespace

std::string serialize_v1(ResourceDataTag tag) {
  return fmt::format("{}{}", resource_key_prefix, resource_data_tag_name(tag));
}

template <>
std::optional<ResourceDataTag> deserialize_v1<ResourceDataTag>(std::string_view key) {
  // A key without the prefix gives nullopt and no log entry; only an unknown name after the prefix
  // is logged.
  if (!key.starts_with(resource_key_prefix)) {
    return std::nullopt;
  }
  const std::string_view rest = key.substr(resource_key_prefix.size());
  const std::optional<ResourceDataTag> tag = enum_with_stored_key<ResourceDataTag>(rest, resource_data_tag_count, resource_data_tag_name);
  if (!tag) {
    TVX_LOG_ERROR("invalid string deserializing ResourceDataTag: {}", rest);
  }
  return tag;
}

} // namespace tvx
