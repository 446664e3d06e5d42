#pragma once

// Texts as the workbook's XML holds them.

#include "tvx/convert/xlsx/xml_buffer.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace tvx::xl {

// A cell's text: &, < and > as entities; the control characters XML cannot
// hold (all below 0x20 but tab and line feed) as "_xHHHH_", and a literal
// "_x" that would read as such an escape as "_x005F_x", so that the text
// reads back as it was.
void append_cell_text(XmlBuffer& out, std::string_view text);
// The text with the underscore of each literal "_xHHHH_" in it written as
// "_x005F_", as append_cell_text writes it, and each NUL as "_x0000_", and
// nothing else changed: for a writer that makes the entities and the other
// control characters of a cell's text itself but writes such a literal as it
// stands and ends a text at a NUL (libxlsxwriter). The marks count against
// `mostCharacters`: the text is cut, never inside a character or a mark,
// where the next character would pass it.
std::string mark_literal_escapes(std::string_view text,
                                 std::size_t mostCharacters = static_cast<std::size_t>(-1));
// Whether the text's element must say that its spaces count (xml:space=
// "preserve"): a reader drops white space at either end otherwise.
inline bool text_needs_preserved_space(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  return !text.empty() && (space(text.front()) || space(text.back()));
}
// An attribute's value: &, <, > and " as entities.
void append_xml_attribute(std::string& out, std::string_view text);

} // namespace tvx::xl
