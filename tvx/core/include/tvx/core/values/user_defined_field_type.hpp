#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace tvx {

// The value type of a user-defined field. The names are stored in project
// files; the value is the alternative index of a UserDefinedValue.
enum class UserDefinedFieldType : std::int32_t {
  Text = 0,
  Date = 1,
  Duration = 2,
  Percent = 3,
  Currency = 4,
  Boolean = 5,
  Number = 6,
};

inline constexpr int user_defined_field_type_count = 7;

// "Text", "Date", "Duration", "Percent", "Currency", "Boolean", "Number";
// empty for any other value.
std::string_view user_defined_field_type_name(UserDefinedFieldType type);

// The type of one of the seven names, exactly (case counts, the whole
// text); nothing for any other text.
std::optional<UserDefinedFieldType> user_defined_type_from_string(std::string_view name);

// Writes the name; nothing for a value outside the seven.
std::ostream& operator<<(std::ostream& stream, UserDefinedFieldType type);

// Reads one word and matches it exactly (case counts) against the seven
// names. Any other word leaves the target unchanged and sets the stream's
// bad state.
std::istream& operator>>(std::istream& stream, UserDefinedFieldType& type);

} // namespace tvx
