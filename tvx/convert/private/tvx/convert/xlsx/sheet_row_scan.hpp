#pragma once

// A short way through the rows of a worksheet written in the usual plain
// shape ("<row r=..><c r=.. s=.. t=..><v>..</v></c>..</row>", a cell's
// reference left out where it follows the cell before it, inline strings
// as "<is><t>..</t></is>"). The general scanner reads everything
// else, and any row this one does not take whole: it takes a row only when
// the row is well-formed in that shape, so the cells read are the ones the
// general scanner would pass on.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::xl {

// The parts of one cell element, as written (attribute values raw, texts
// with their entities replaced).
struct SheetCellTokens {
  // Only the members below are set: a row appends a cell at a time, and a
  // value-initialised one would be cleared whole first.
  SheetCellTokens() {}

  std::optional<std::string_view> reference;  // r
  std::optional<std::string_view> style;      // s
  std::optional<std::string_view> type;       // t
  bool hasValue = false;                      // a <v> element
  bool hasInline = false;                     // an <is> element
  std::string_view value;
  std::string_view inlineText;
  // The reference's row and column (from 0) when read on the way, as
  // parse_cell_reference reads them; -1 when left to it.
  std::int32_t row = -1;
  std::int32_t col = -1;
  // The style's number and the value's, when read on the way as the
  // reader's numbers read a text of one to nine digits alone (cell_digits);
  // -1 when left to them.
  std::int32_t styleNumber = -1;
  std::int64_t valueDigits = -1;
};

struct SheetRowTokens {
  std::optional<std::string_view> number;  // r
  std::vector<SheetCellTokens> cells;
  // Texts whose entities were replaced; a deque keeps them in place.
  std::deque<std::string> decoded;
  std::size_t decodedUsed = 0;
};

// Reads the row element starting at `at` ("<row"); the position after its
// end, or none (nothing read) when it is not in the plain shape.
std::optional<std::size_t> scan_sheet_row(std::string_view xml, std::size_t at, SheetRowTokens& row);

} // namespace tvx::xl
