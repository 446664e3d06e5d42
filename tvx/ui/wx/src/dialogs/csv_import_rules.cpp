/*
 * Reads the first line of a CSV file as a sample and holds the small rules that turn header texts
 * and begin lines into import settings. read_csv_sample splits the line and strips enclosing
 * quotes from its cells; csv_header_column can then search the result for a field label. The begin
 * line rules depend on nothing but their arguments.
 */
#include "tvx/ui/wx/dialogs/csv_import_rules.hpp"

#include "tvx/convert/csv/csv_import.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace tvx::ui::wx {
namespace {

bool csv_sample_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte give the length: 0xE2 begins with 1110 and so opens a
    // three-byte sequence. A stray continuation byte fits no pattern and gets 0.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size() || (length == 2 && lead < 0xC2)) {
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        return false;
      }
    }
    i += length;
  }
  return true;
}

} // namespace

std::optional<std::vector<std::string>> read_csv_sample(const std::filesystem::path& path, std::int32_t delimiter) {
  std::error_code error;
  // On some platforms a directory can be opened as a stream, so it is refused first.
  if (std::filesystem::is_directory(path, error)) {
    return std::nullopt;
  }
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    return std::nullopt;
  }
  std::string line;
  line.reserve(4096);
  char buffer[4096];
  bool ended = false;
  while (!ended && line.size() < csv_sample_limit) {
    stream.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, csv_sample_limit - line.size())));
    const auto count = static_cast<std::size_t>(stream.gcount());
    const char* end = std::find(buffer, buffer + count, '\n');
    line.append(buffer, static_cast<std::size_t>(end - buffer));
    ended = end != buffer + count || count == 0;
    if (stream.bad()) {
      return std::nullopt;
    }
  }
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  std::vector<std::string_view> cells;
  // The cells are views into line, so line must not change until the loop below has copied them.
  split_csv_line(line, delimiter, cells);
  std::vector<std::string> fields;
  fields.reserve(cells.size());
  for (std::string_view cell : cells) {
    fields.push_back(csv_unquote_sample_field(cell));
  }
  return fields;
}

std::string csv_unquote_sample_field(std::string_view field) {
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') {
    return std::string(field);
  }
  const std::string_view inner = field.substr(1, field.size() - 2);
  std::string text;
  text.reserve(inner.size());
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') {
      ++i;
      continue;
    }
    text += inner[i];
  }
  return text;
}

// Returns a 1-based column, or 0 without a match. The last match wins: for the fields ID, Name, ID
// the label ID gives 3.
std::int32_t csv_header_column(const std::vector<std::string>& fields, std::string_view label) {
  std::int32_t column = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] == label && csv_sample_valid_utf8(fields[i])) {
      column = static_cast<std::int32_t>(i + 1);
    }
  }
  return column;
}

int csv_begin_line_after_headers(bool headers, int current, int remembered) {
  if (!headers) {
    return remembered;
  }
  return std::max(current, 2);
}

// Turns a 1-based line into a count of lines to skip: 2 gives 1.
std::int32_t csv_start_line(int begin_line) { return begin_line < 1 ? 0 : begin_line - 1; }

} // namespace tvx::ui::wx
