#pragma once

#include <optional>
#include <string_view>

namespace tvx {

// Stored keys and text forms: each type is written by an overload of
// serialize_v1 and read back by its own instance of deserialize_v1, which
// never throws. A text without the type's prefix gives nothing silently, so
// that a reader of several families can try one reader after another; a
// text with the prefix but no valid rest gives nothing and logs an error
// record "invalid string deserializing <type>: <text>". The headers of the
// types declare their instances.
template <class T>
std::optional<T> deserialize_v1(std::string_view text);

// The value of the enumeration (0 to count - 1) whose stored key, as key_of
// gives it, equals the text exactly.
template <class Enum, class KeyOf>
std::optional<Enum> enum_with_stored_key(std::string_view text, int count, KeyOf key_of) {
  for (int number = 0; number < count; ++number) {
    const auto value = static_cast<Enum>(number);
    if (key_of(value) == text) {
      return value;
    }
  }
  return std::nullopt;
}

} // namespace tvx
