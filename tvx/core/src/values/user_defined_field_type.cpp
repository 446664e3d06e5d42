/*
 * Maps field types to their names and back through one table, on which the stream operators are
 * built as well.
 */
#include "tvx/core/values/user_defined_field_type.hpp"

#include <array>
#include <istream>
#include <ostream>
#include <string>

namespace tvx {

namespace {

// The position in this table is the numeric value of the enumerator. Reordering the names or the
// enum alone would change both directions of the mapping.
constexpr std::array<std::string_view, user_defined_field_type_count> type_names{
    "Text", "Date", "Duration", "Percent", "Currency", "Boolean", "Number",
};

} // namespace

std::string_view user_defined_field_type_name(UserDefinedFieldType type) {
  const auto index = static_cast<std::int32_t>(type);
  // A value cast from outside the enum gives an empty name instead of reading past the table.
  if (index < 0 || index >= user_defined_field_type_count) {
    return {};
  }
  return type_names[static_cast<std::size_t>(index)];
}

std::optional<UserDefinedFieldType> user_defined_type_from_string(std::string_view name) {
  for (std::size_t i = 0; i < type_names.size(); ++i) {
    if (name == type_names[i]) {
      return static_cast<UserDefinedFieldType>(i);
    }
  }
  return std::nullopt;
}

std::ostream& operator<<(std::ostream& stream, UserDefinedFieldType type) {
  return stream << user_defined_field_type_name(type);
}

std::istream& operator>>(std::istream& stream, UserDefinedFieldType& type) {
  std::string word;
  // Reading a single word is enough because none of the names contains a space. On failure the
  // caller's type stays as it was, here and for an unknown name below.
  if (!(stream >> word)) {
    return stream;
  }
  if (const std::optional<UserDefinedFieldType> named = user_defined_type_from_string(word)) {
    type = *named;
    return stream;
  }
  stream.setstate(std::ios_base::badbit);
  return stream;
}

} // namespace tvx
