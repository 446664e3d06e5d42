/*
 * Turns a UTF-8 value into the single-byte text of an XER cell. export_value returns short plain
 * ASCII untouched; other text has its line breaks and tabs blanked, is converted to code page
 * 1252, cut to length and quoted, in that order.
 */
#include "tvx/convert/xer/xer_export_text.hpp"

#include "tvx/convert/text/code_page.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>

namespace tvx::xer {

std::string quote_value(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  for (const char c : text) {
    quoted.push_back(c);
    if (c == '"') {
      quoted.push_back('"');
    }
  }
  // Only a tab makes the value need enclosing quotes. Text from export_value has its tabs blanked
  // already, so there only the doubling applies.
  if (text.find('\t') != std::string_view::npos) {
    quoted.insert(quoted.begin(), '"');
    quoted.push_back('"');
  }
  return quoted;
}

std::string blank_line_breaks(std::string text, std::string_view column) {
  bool replaced = false;
  for (char& c : text) {
    if (c == '\r' || c == '\n' || c == '\t') {
      c = ' ';
      replaced = true;
    }
  }
  if (replaced) {
    TVX_LOG_WARN("XER export: line breaks or tabs in a {} value were written as blanks", column);
  }
  return text;
}

std::string export_value(std::string text, std::string_view column, std::optional<std::size_t> maxLength) {
  // The casts matter where char is signed: a byte of 0x80 or above would otherwise compare as
  // negative.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80 && c != '"';
  });
  if (plain && (!maxLength || text.size() <= *maxLength)) {
    return text;
  }
  std::string single = utf8_to_cp1252(blank_line_breaks(std::move(text), column));
  // Single bytes: any cut falls on a character boundary. The cut comes
  // before quoting, so no quote is ever cut in half.
  if (maxLength && single.size() > *maxLength) {
    single.resize(*maxLength);
  }
  return quote_value(single);
}

} // namespace tvx::xer
