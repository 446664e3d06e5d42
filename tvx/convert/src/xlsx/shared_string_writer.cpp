#include "tvx/convert/xlsx/shared_string_writer.hpp"

#include "tvx/convert/xlsx/xml_text_escape.hpp"

#include <fmt/format.h>

#include <cstring>

namespace tvx::xl {

namespace {

using namespace std::string_view_literals;

// A column that added this many texts has mostly different ones.
constexpr std::uint32_t shared_string_column_limit = 1024;

std::uint64_t shared_load8(const char* at) {
  std::uint64_t bytes = 0;
  std::memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

std::uint32_t shared_load4(const char* at) {
  std::uint32_t bytes = 0;
  std::memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

// Whether two texts of the same size hold the same bytes. A column's
// repeated texts are a few bytes long, and compare in two overlapping loads
// of a fixed size, not through a library call each.
bool shared_same_bytes(const char* a, const char* b, std::size_t size) {
  if (size >= 8 && size <= 16) {
    return shared_load8(a) == shared_load8(b) && shared_load8(a + size - 8) == shared_load8(b + size - 8);
  }
  if (size >= 4 && size < 8) {
    return shared_load4(a) == shared_load4(b) && shared_load4(a + size - 4) == shared_load4(b + size - 4);
  }
  if (size < 4) {
    return size == 0 || (a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1]);
  }
  return std::memcmp(a, b, size) == 0;
}

} // namespace

std::uint32_t SharedStringWriter::find(std::string_view text, Column& column) {
  // Newest first: neighbouring rows often hold the same text.
  for (std::size_t k = 0; k < Column::recent_count; ++k) {
    const std::size_t at = (column.next + Column::recent_count - 1 - k) % Column::recent_count;
    const std::string_view known = column.recent[at];
    if (!known.empty() && known.size() == text.size() && shared_same_bytes(known.data(), text.data(), text.size())) {
      ++cells_;
      return column.recentNumbers[at];
    }
  }
  const auto remember = [&column](std::string_view kept, std::uint32_t number) {
    column.recent[column.next] = kept;
    column.recentNumbers[column.next] = number;
    column.next = (column.next + 1) % Column::recent_count;
  };
  if (const auto found = numbers_.find(text); found != numbers_.end()) {
    ++cells_;
    remember(found->first, found->second);
    return found->second;
  }
  if (column.added == shared_string_column_limit) {
    column.stopped = true;
    return not_shared;
  }
  ++column.added;
  ++cells_;
  const auto number = static_cast<std::uint32_t>(texts_.size());
  const std::string_view kept = texts_.emplace_back(text);
  numbers_.try_emplace(kept, number);
  remember(kept, number);
  return number;
}

std::string SharedStringWriter::xml() const {
  XmlBuffer out;
  out.put("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"sv);
  out.put(fmt::format("<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"{}\" "
                      "uniqueCount=\"{}\">",
                      cells_, texts_.size()));
  for (const std::string& text : texts_) {
    out.put(text_needs_preserved_space(text) ? "<si><t xml:space=\"preserve\">"sv : "<si><t>"sv);
    append_cell_text(out, text);
    out.put("</t></si>"sv);
  }
  out.put("</sst>"sv);
  return std::string(out.view());
}

} // namespace tvx::xl
