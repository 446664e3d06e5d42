#include "tvx/convert/xer/xer_lines.hpp"

namespace tvx {

std::vector<std::string_view> split_xer_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  const auto is_break = [](char c) { return c == '\r' || c == '\n'; };
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (!is_break(text[i])) {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    while (i < text.size() && is_break(text[i])) {
      ++i;
    }
    start = i;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> split_xer_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

} // namespace tvx
