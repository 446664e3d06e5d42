/*
 * Cuts text at line feeds into views of it, leaving out empty lines: "a\n\nb\n" gives "a" and "b",
 * and empty text gives no lines.
 */
#include "tvx/core/utilities/text.hpp"

namespace tvx {

LineList split_lines(std::string_view text) {
  LineList lines;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t feed = text.find('\n', position);
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
    if (end > position) {
      lines.push_back(text.substr(position, end - position));
    }
    if (feed == std::string_view::npos) {
      break;
    }
    position = feed + 1;
  }
  return lines;
}

} // namespace tvx
