/*
 * Renders uuid pairs and whole uuid maps as one line of text, such as "a => b, c => d", in the
 * map's own iteration order; an empty map gives an empty string.
 */
#include "tvx/app/commands/command_texts.hpp"

#include "tvx/core/utilities/cached_texts.hpp"

namespace tvx::app {

std::string uuid_pair_text(const boost::uuids::uuid& key, const boost::uuids::uuid& value) {
  return cached_uuid_to_string(key) + " => " + cached_uuid_to_string(value);
}

std::string uuid_map_text(const CodeAssignmentMap& map) {
  std::string text;
  for (const auto& [key, value] : map) {
    if (!text.empty()) {
      text += ", ";
    }
    text += uuid_pair_text(key, value);
  }
  return text;
}

} // namespace tvx::app
