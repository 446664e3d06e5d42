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
  // One pass: a large file is read from memory once, not counted first and
  // split after. The room is guessed from the size (XER lines run to about
  // a hundred bytes and more) and doubled when a file of shorter lines
  // fills it; a large file's list spans megabytes, on huge pages.
  const auto make_room = [&lines](std::size_t count) {
    lines.reserve(count);
    advise_huge_pages(lines.data(), lines.capacity() * sizeof(std::string_view));
  };
  make_room(size / 96 + 16);
  std::size_t start = 0;
  for (;;) {
    const void* newline = std::memchr(data + start, '\n', size - start);
    if (!newline) {
      break;
    }
    const auto end = static_cast<std::size_t>(static_cast<const char*>(newline) - data);
    // The CR of a CR LF belongs to the line end; any other CR to the line.
    const std::size_t length = end > start && data[end - 1] == '\r' ? end - 1 - start : end - start;
    if (lines.size() == lines.capacity()) {
      make_room(lines.capacity() * 2);
    }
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
