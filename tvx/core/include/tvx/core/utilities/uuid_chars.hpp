#pragma once

#include <boost/uuid/uuid.hpp>

#include <array>
#include <cstddef>
#include <string_view>

namespace tvx {

// The UUID's text as boost::uuids::to_string gives it (lower-case hex in
// groups of 8-4-4-4-12), made without a string: writers that put many
// UUIDs into their output copy it from here.
struct UuidChars {
  std::array<char, 36> chars;
  std::string_view view() const { return {chars.data(), chars.size()}; }
};

inline UuidChars uuid_chars(const boost::uuids::uuid& id) {
  constexpr std::string_view digits = "0123456789abcdef";
  UuidChars text{};
  std::size_t at = 0;
  for (std::size_t i = 0; i < id.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) {
      text.chars[at++] = '-';
    }
    text.chars[at++] = digits[id.data[i] >> 4];
    text.chars[at++] = digits[id.data[i] & 0x0F];
  }
  return text;
}

} // namespace tvx
