#pragma once

// A short way through the rows of a worksheet written in the usual plain
// shape ("<row r=..><c r=.. s=.. t=..><v>..</v></c>..</row>", a cell's
// reference left out where it follows the cell before it, inline strings
// as "<is><t>..</t></is>"). The general scanner reads everything
// else, and any row this one does not take whole: it takes a row only when
// the row is well-formed in that shape, so the cells read are the ones the
// general scanner would pass on.
//
// The plain shape is read straight through, each cell handed on as it
// ends; a few other short forms (spaces, other attribute orders) are read
// into tokens of the row's cells first.

#include "tvx/convert/xlsx/workbook.hpp"
#include "tvx/convert/xlsx/xml_scanner.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Reads the row element starting at `at` ("<row") in any of the short
// forms into `row`; the position after its end, or none (nothing read)
// when it is in none of them.
std::optional<std::size_t> scan_sheet_row(std::string_view xml, std::size_t at, SheetRowTokens& row);
// The same for the short forms other than the plain shape.
std::optional<std::size_t> scan_sheet_row_tokens(std::string_view xml, std::size_t at, SheetRowTokens& row);

// What the plain row scan hands on of one cell as it ends: views of the
// scanned text (or of the scan's decoded text, for a text with entities),
// valid until the next cell.
struct SheetPlainCell {
  // The reference's row and column, from 0; -1 for a cell that follows the
  // one before it without a reference.
  std::int32_t row = -1;
  std::int32_t col = -1;
  // The style's number (at most five digits); -1 without one.
  std::int32_t style = -1;
  // The type as written; empty without one.
  std::string_view type;
  bool hasValue = false;  // a <v> element
  bool hasInline = false; // an <is> element
  // The value's or the inline string's text.
  std::string_view text;
  // The value's number when it is one to nine digits alone, as the
  // reader's numbers read it (cell_digits); -1 otherwise.
  std::int64_t digits = -1;
};

// Reads the row element starting at `at` in the plain shape: `sink.row(number)`
// at its start, `sink.cell(const SheetPlainCell&)` at the end of each cell.
// The position after the row's end, or none when the row is not in the
// plain shape, which may be found after some of its cells were handed on
// (the sink then forgets them). `decoded` holds texts whose entities were
// replaced.
template <class Sink>
std::optional<std::size_t> scan_plain_sheet_row(std::string_view xml, std::size_t at, Sink& sink,
                                                std::string& decoded);

namespace sheet_row_scan {

[[gnu::always_inline]] inline bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
[[gnu::always_inline]] inline bool is_upper(char c) { return static_cast<unsigned char>(c - 'A') < 26; }
[[gnu::always_inline]] inline bool is_letter(char c) { return is_upper(static_cast<char>(c & ~0x20)); }
[[gnu::always_inline]] inline bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The plain shape, read straight through: `<row r="N">`, cells
// `<c r="AB12" s="N" t="x">` (style and type optional, in that order) each
// holding one `<v>` text, one `<is><t>` text or nothing, then `</row>`;
// nothing between the tags. False at the first byte of any other form.
// The loops over a value's bytes step a local cursor: the member, written
// through `this`, would be stored back at every byte.
template <class Sink>
class PlainRowScan {
public:
  PlainRowScan(std::string_view xml, std::size_t at, Sink& sink, std::string& decoded) :
      p_(xml.data() + at), end_(xml.data() + xml.size()), sink_(sink), decoded_(decoded) {}

  const char* position() const { return p_; }

  bool row() {
    if (!take("<row r=\"")) {
      return false;
    }
    const char* const number = p_;
    while (p_ != end_ && is_digit(*p_)) {
      ++p_;
    }
    if (p_ == number || !take("\">")) {
      return false;
    }
    sink_.row(std::string_view(number, static_cast<std::size_t>(p_ - number - 2)));
    // A cell is tried first: a row holds many, and ends once.
    while (true) {
      // Apart from the cell the other steps read, which they take by
      // reference: this one, never out of line, is held in registers.
      if (SheetPlainCell common; commonCell(common)) {
        sink_.cell(common);
        continue;
      }
      if (!take("<c")) {
        break;
      }
      SheetPlainCell cell;
      if (p_ != end_ && *p_ == '>') {
        // No attributes, the most common cell of all: its value follows.
        ++p_;
        if (!content(cell)) {
          return false;
        }
      } else {
        if (take(" r=\"")) {
          if (!reference(cell)) {
            return false;
          }
        } else if (p_ == end_ || !(is_space(*p_) || *p_ == '>' || *p_ == '/')) {
          return false;
        }
        if (!attributesAndContent(cell)) {
          return false;
        }
      }
      sink_.cell(cell);
    }
    return take("</row>");
  }

private:
  // Eight bytes as a little-endian load of them gives them.
  template <std::size_t N>
  static constexpr std::uint64_t word(const char (&text)[N]) {
    static_assert(N - 1 <= 8);
    std::uint64_t value = 0;
    for (std::size_t k = 0; k + 1 < N; ++k) {
      value |= std::uint64_t{static_cast<unsigned char>(text[k])} << (8 * k);
    }
    return value;
  }
  [[gnu::always_inline]] static std::uint64_t load(const char* at) {
    std::uint64_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
  }

  // The cells most sheets are mostly made of, `<c><v>`, `<c t="x"><v>` and
  // `<c s="N"><v>` (a one-letter type, a one-digit style), holding a value
  // of one to seven digits: matched by a few loads of eight bytes, with
  // room enough ahead that none needs a bound checked. Read as the steps
  // below read them; false, with nothing read, for any other cell.
  [[gnu::always_inline]] bool commonCell(SheetPlainCell& cell) {
    // The longest: a start tag of 12 bytes, 7 digits and 8 bytes of end
    // tags; the value's digits are loaded as eight bytes.
    if (std::endian::native != std::endian::little || end_ - p_ < 32) {
      return false;
    }
    constexpr std::uint64_t sixBytes = 0x0000FFFFFFFFFFFFu;
    constexpr std::uint64_t allButSeventh = ~(std::uint64_t{0xFF} << 48);
    const std::uint64_t head = load(p_);
    std::size_t start = 0;
    std::string_view type;
    std::int32_t style = -1;
    if ((head & sixBytes) == word("<c><v>")) {
      start = 6;
    } else if ((head & allButSeventh) == (word("<c t=\"_\"") & allButSeventh) && is_letter(p_[6]) &&
               (load(p_ + 8) & 0xFFFFFFFFu) == word("><v>")) {
      type = std::string_view(p_ + 6, 1);
      start = 12;
    } else if ((head & allButSeventh) == (word("<c s=\"_\"") & allButSeventh) && is_digit(p_[6]) &&
               (load(p_ + 8) & 0xFFFFFFFFu) == word("><v>")) {
      style = p_[6] - '0';
      start = 12;
    } else {
      return false;
    }
    const char* const value = p_ + start;
    const std::uint64_t bytes = load(value);
    const std::uint64_t others = nonDigits(bytes);
    if (others == 0) {
      return false;
    }
    const auto digits = static_cast<std::size_t>(std::countr_zero(others) / 8);
    if (digits == 0 || load(value + digits) != word("</v></c>")) {
      return false;
    }
    cell.type = type;
    cell.style = style;
    cell.hasValue = true;
    cell.text = std::string_view(value, digits);
    cell.digits = static_cast<std::int64_t>(digitsValue(bytes, digits));
    p_ = value + digits + 8;
    return true;
  }

  // A byte's high bit is set where it is no digit; the lowest such byte
  // is found exactly, the digits below it carrying nothing up.
  [[gnu::always_inline]] static std::uint64_t nonDigits(std::uint64_t bytes) {
    return ((bytes + 0x4646464646464646u) | (bytes - 0x3030303030303030u)) & 0x8080808080808080u;
  }

  // The number of the first `digits` bytes (one to seven, all digits): the
  // digits as the last of eight, zeros before them, summed in pairs, fours
  // and the eight.
  [[gnu::always_inline]] static std::uint64_t digitsValue(std::uint64_t bytes, std::size_t digits) {
    std::uint64_t number = (bytes - 0x3030303030303030u) << (8 * (8 - digits));
    number = number * 10 + (number >> 8);
    return (((number & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
            (((number >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
           32;
  }

  // After `<c r="`: the reference and its closing quote, read as
  // parse_cell_reference reads it; one outside the sheet is left to the
  // general way, which reports it.
  bool reference(SheetPlainCell& cell) {
    const char* const reference = p_;
    const char* at = p_;
    std::int32_t col = 0;
    while (at != end_ && is_upper(*at) && at - reference < 3) {
      col = col * 26 + (*at - 'A' + 1);
      ++at;
    }
    const char* const digits = at;
    std::int32_t row = 0;
    while (at != end_ && is_digit(*at) && at - digits < 7) {
      row = row * 10 + (*at - '0');
      ++at;
    }
    p_ = at;
    if (p_ == digits || digits == reference || col > max_columns || row == 0 || row > max_rows || !take("\"")) {
      return false;
    }
    cell.row = row - 1;
    cell.col = col - 1;
    return true;
  }

  // After the cell's name and reference: the rest of the cell element.
  bool attributesAndContent(SheetPlainCell& cell) {
    if (take(" s=\"")) {
      if (end_ - p_ >= 2 && is_digit(p_[0]) && p_[1] == '"') {
        // One digit, as most styles of a sheet are.
        cell.style = p_[0] - '0';
        p_ += 2;
      } else if (!style(cell)) {
        return false;
      }
    }
    if (take(" t=\"")) {
      // The types the writers give: a letter, or an inline string.
      if (end_ - p_ >= 2 && is_letter(p_[0]) && p_[1] == '"') {
        cell.type = std::string_view(p_, 1);
        p_ += 2;
      } else if (take("inlineStr\"")) {
        cell.type = std::string_view(p_ - 10, 9);
      } else if (!type(cell)) {
        return false;
      }
    }
    if (take(">")) {
      return content(cell);
    }
    return take("/>");
  }

  // After `s="`: the style's digits and closing quote.
  bool style(SheetPlainCell& cell) {
    const char* const style = p_;
    const char* at = p_;
    std::int32_t number = 0;
    while (at != end_ && is_digit(*at) && at - style < 5) {
      number = number * 10 + (*at - '0');
      ++at;
    }
    p_ = at;
    if (p_ == style || !take("\"")) {
      return false;
    }
    cell.style = number;
    return true;
  }

  // After `t="`: the type's letters and closing quote.
  bool type(SheetPlainCell& cell) {
    const char* const type = p_;
    const char* at = p_;
    while (at != end_ && is_letter(*at) && at - type < 9) {
      ++at;
    }
    p_ = at;
    if (p_ == type || !take("\"")) {
      return false;
    }
    cell.type = std::string_view(type, static_cast<std::size_t>(p_ - 1 - type));
    return true;
  }

  // After the cell's start tag: its value, inline string or nothing, and
  // its end tag. Inline, with the reads of a value: every cell comes here.
  [[gnu::always_inline]] bool content(SheetPlainCell& cell) {
    // Most cells hold a value.
    if (take("<v>")) {
      cell.hasValue = true;
      return value(cell) && take("</v></c>");
    }
    if (take("<is><t>")) {
      cell.hasInline = true;
      return text(cell.text) && take("</t></is></c>");
    }
    return take("</c>");
  }

  // A value's text as text() reads it, and its number when it is one to
  // nine digits alone.
  [[gnu::always_inline]] bool value(SheetPlainCell& cell) {
    if (std::endian::native == std::endian::little && end_ - p_ >= 8) {
      return valueOfEight(cell);
    }
    return valueByBytes(cell);
  }

  // value() with eight bytes at hand, looked at together: the first that
  // is no digit, and the digits before it as a number.
  [[gnu::always_inline]] bool valueOfEight(SheetPlainCell& cell) {
    const std::uint64_t bytes = load(p_);
    const std::uint64_t others = nonDigits(bytes);
    if (others == 0) {
      return valueByBytes(cell); // eight digits or more
    }
    const auto digits = static_cast<std::size_t>(std::countr_zero(others) / 8);
    if (digits == 0 || p_[digits] != '<') {
      return text(cell.text);
    }
    cell.text = std::string_view(p_, digits);
    cell.digits = static_cast<std::int64_t>(digitsValue(bytes, digits));
    p_ += digits;
    return true;
  }

  bool valueByBytes(SheetPlainCell& cell) {
    const char* const start = p_;
    const char* at = p_;
    std::int64_t number = 0;
    while (at != end_ && is_digit(*at)) {
      number = number * 10 + (*at - '0');
      ++at;
    }
    const auto digits = at - start;
    if (at == end_ || *at != '<' || digits == 0 || digits > 9) {
      return text(cell.text);
    }
    p_ = at;
    cell.text = std::string_view(start, static_cast<std::size_t>(digits));
    cell.digits = number;
    return true;
  }

  // Character data up to the next '<', its entities replaced. Both bytes
  // are searched with memchr, many bytes a step, not byte by byte with a
  // branch each.
  bool text(std::string_view& out) {
    const char* const start = p_;
    const void* const lt = std::memchr(start, '<', static_cast<std::size_t>(end_ - start));
    if (!lt) {
      return false;
    }
    p_ = static_cast<const char*>(lt);
    const std::string_view raw(start, static_cast<std::size_t>(p_ - start));
    if (!std::memchr(start, '&', raw.size())) {
      out = raw;
      return true;
    }
    if (!xml_unescape(raw, decoded_)) {
      return false;
    }
    out = decoded_;
    return true;
  }

  // `literal` next, then advanced past it.
  template <std::size_t N>
  [[gnu::always_inline]] bool take(const char (&literal)[N]) {
    if (static_cast<std::size_t>(end_ - p_) < N - 1 || std::memcmp(p_, literal, N - 1) != 0) {
      return false;
    }
    p_ += N - 1;
    return true;
  }

  const char* p_;
  const char* const end_;
  Sink& sink_;
  std::string& decoded_;
};

} // namespace sheet_row_scan

template <class Sink>
std::optional<std::size_t> scan_plain_sheet_row(std::string_view xml, std::size_t at, Sink& sink,
                                                std::string& decoded) {
  sheet_row_scan::PlainRowScan<Sink> scan(xml, at, sink, decoded);
  if (!scan.row()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(scan.position() - xml.data());
}

} // namespace tvx::xl
