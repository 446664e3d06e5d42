#pragma once

#include <cstddef>
#include <string_view>

namespace tvx {

// The longest start of the UTF-8 text of at most `limit` bytes that does not
// end inside a character: a cut never splits one.
constexpr std::string_view utf8_prefix(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) {
    return text;
  }
  std::size_t end = limit;
  // Step back over continuation bytes to the start of the cut character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
    --end;
  }
  return text.substr(0, end);
}

} // namespace tvx
