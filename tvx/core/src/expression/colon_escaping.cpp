#include "tvx/core/expression/colon_escaping.hpp"

#include <fmt/format.h>

namespace tvx {

std::string format_escaped(fmt::format_string<escape_colons> format, std::string_view field) {
  return fmt::format(format, escape_colons(field));
}

std::string unescape_colons(std::string_view stored) {
  constexpr std::string_view escaped_escape = "\\\\x3A";
  std::string value;
  value.reserve(stored.size());
  // One scan does both replacements: an escaped escape can never overlap an
  // escaped colon, and the colon test looks back at the stored text.
  for (std::size_t i = 0; i < stored.size();) {
    const std::string_view rest = stored.substr(i);
    if (rest.starts_with(escaped_escape)) {
      value += escaped_colon;
      i += escaped_escape.size();
    } else if (rest.starts_with(escaped_colon) && (i == 0 || stored[i - 1] != '\\')) {
      value += ':';
      i += escaped_colon.size();
    } else {
      value += stored[i];
      ++i;
    }
  }
  return value;
}

} // namespace tvx
