/*
 * Converts resource types to and from text through a table that holds each display name beside its
 * lower-case form. Unlike a conversion that throws, reading an unknown word logs it and marks the
 * stream as failed, so callers must check the stream.
 */
#include "tvx/core/resource/resource_type.hpp"

#include "tvx/core/utilities/enum_table.hpp"
#include "tvx/core/utilities/log.hpp"

#include <array>
#include <cctype>
#include <istream>
#include <ostream>
#include <string>

namespace tvx {

namespace {

struct ResourceTypeTexts {
  std::string_view name;
  std::string_view lower;
};

constexpr std::array<ResourceTypeTexts, resource_type_count> resource_type_texts{{
    {"Labor", "labor"},
    {"Non-Labor", "non-labor"},
    {"Material", "material"},
}};

} // namespace

std::string_view resource_type_name(ResourceType type) {
  const ResourceTypeTexts* texts = enum_table_row(resource_type_texts, type);
  return texts ? texts->name : std::string_view{};
}

// Accepts just the two stored spellings: "Labor" and "labor" match, "LABOR" does not, though the
// stream operator reads it.
std::optional<ResourceType> resource_type_from_string(std::string_view text) {
  return enum_table_find<ResourceType>(
      resource_type_texts, [&](const ResourceTypeTexts& texts) { return text == texts.name || text == texts.lower; });
}

// A type without a row writes an empty text and raises no error.
std::ostream& operator<<(std::ostream& stream, ResourceType type) {
  return stream << resource_type_name(type);
}

std::istream& operator>>(std::istream& stream, ResourceType& type) {
  std::string word;
  // With no word to read, the stream has already failed, so nothing is logged.
  if (!(stream >> word)) {
    return stream;
  }
  for (char& c : word) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (const auto found = enum_table_find<ResourceType>(
          resource_type_texts, [&](const ResourceTypeTexts& texts) { return word == texts.lower; })) {
    type = *found;
    return stream;
  }
  TVX_LOG_ERROR("cannot convert unknown string to Resource type");
  stream.setstate(std::ios_base::failbit);
  return stream;
}

} // namespace tvx
