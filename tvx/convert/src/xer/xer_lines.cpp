#include "tvx/convert/xer/xer_lines.hpp"

#include <cstring>

namespace tvx {

std::vector<std::string_view> split_xer_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  // Lines end at "\n" nearly always: counted first so that the list grows
  // once, and found by memchr rather than byte by byte.
  const auto is_break = [](char c) { return c == '\r' || c == '\n'; };
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t newlines = 0;
  for (std::size_t at = 0; at < size; ++at) {
    const void* found = std::memchr(data + at, '\n', size - at);
    if (!found) {
      break;
    }
    at = static_cast<std::size_t>(static_cast<const char*>(found) - data);
    ++newlines;
  }
  lines.reserve(newlines + 1);
  std::size_t start = 0;
  while (start < size) {
    const void* newline = std::memchr(data + start, '\n', size - start);
    const std::size_t limit = newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - data) : size;
    const void* carriage = std::memchr(data + start, '\r', limit - start);
    const std::size_t end = carriage ? static_cast<std::size_t>(static_cast<const char*>(carriage) - data) : limit;
    if (end == size) {
      break;
    }
    lines.push_back(text.substr(start, end - start));
    std::size_t i = end;
    while (i < size && is_break(data[i])) {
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
