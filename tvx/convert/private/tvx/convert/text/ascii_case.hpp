#pragma once

// Texts compared without regard to case as the classic locale compares
// them: only ASCII letters have another case, and every other byte is only
// itself. The readers compare keywords of every element this way.

#include <cstddef>
#include <string_view>

namespace tvx {

inline bool ascii_iequals(std::string_view a, std::string_view b) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) {
      return false;
    }
  }
  return true;
}

} // namespace tvx
