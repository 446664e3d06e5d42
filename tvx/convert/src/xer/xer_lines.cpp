#include "tvx/convert/xer/xer_lines.hpp"

#include "tvx/core/utilities/huge_pages.hpp"

#include <algorithm>
#include <cstring>
#include <string>

namespace tvx {

std::vector<std::string_view> split_xer_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  const char* const data = text.data();
  const std::size_t size = text.size();
  // Lines end at "\n": counted first so that the list grows once, and found
  // by memchr rather than byte by byte.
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
  // A large file's list spans megabytes, written once.
  advise_huge_pages(lines.data(), lines.capacity() * sizeof(std::string_view));
  std::size_t start = 0;
  for (;;) {
    const void* newline = std::memchr(data + start, '\n', size - start);
    if (!newline) {
      break;
    }
    const auto end = static_cast<std::size_t>(static_cast<const char*>(newline) - data);
    // The CR of a CR LF belongs to the line end; any other CR to the line.
    const std::size_t length = end > start && data[end - 1] == '\r' ? end - 1 - start : end - start;
    lines.push_back(text.substr(start, length));
    // Blank lines vanish, and so do CRs that open a line: no line starts
    // with one.
    std::size_t next = end + 1;
    while (next < size && (data[next] == '\r' || data[next] == '\n')) {
      ++next;
    }
    start = next;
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

std::string_view xer_field_text(std::string_view field, std::string& scratch) {
  if (field.find('"') == std::string_view::npos) {
    return field;
  }
  const std::size_t leading = std::min(field.find_first_not_of('"'), field.size());
  std::string_view inner = field;
  if (leading % 2 == 1 && field.size() >= 2 && field.back() == '"') {
    inner = field.substr(1, field.size() - 2);
  }
  scratch.clear();
  scratch.reserve(inner.size());
  for (std::size_t i = 0; i < inner.size(); ++i) {
    scratch.push_back(inner[i]);
    if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') {
      ++i;
    }
  }
  return scratch;
}

} // namespace tvx
