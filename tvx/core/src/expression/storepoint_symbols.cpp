/*
 * Converts a StorepointDataTag to a stored key, the prefix followed by the tag's name, and reads
 * such a key back.
 */
#include "tvx/core/expression/storepoint_symbols.hpp"

#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

namespace tvx {

namespace {

constexpr std::string_view storepoint_key_prefix = "Storepoint:";

} // namespace

std::string serialize_v1(StorepointDataTag tag) {
  return fmt::format("{}{}", storepoint_key_prefix, storepoint_data_tag_name(tag));
}

template <>
std::optional<StorepointDataTag> deserialize_v1<StorepointDataTag>(std::string_view key) {
  // A foreign prefix is answered with nullopt and no log entry, while a name that matches no tag
  // is logged below.
  if (!key.starts_with(storepoint_key_prefix)) {
    return std::nullopt;
  }
  const std::string_view rest = key.substr(storepoint_key_prefix.size());
  const std::optional<StorepointDataTag> tag = enum_with_stored_key<StorepointDataTag>(rest, storepoint_data_tag_count, storepoint_data_tag_name);
  if (!tag) {
    TVX_LOG_ERROR("invalid string deserializing StorepointDataTag: {}", rest);
  }
  return tag;
}

} // namespace tvx
