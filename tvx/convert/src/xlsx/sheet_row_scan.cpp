#include "tvx/convert/xlsx/sheet_row_scan.hpp"

#include "tvx/convert/xlsx/workbook.hpp"
#include "tvx/convert/xlsx/xml_scanner.hpp"

#include <array>
#include <bit>
#include <cstring>

namespace tvx::xl {

namespace {

[[gnu::always_inline]] inline bool row_scan_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Bytes looked up rather than compared one by one: those that end a name
// for the general scanner (and the prefix colon, left to it), and those an
// attribute value stops at.
constexpr std::array<bool, 256> row_scan_table(std::string_view bytes) {
  std::array<bool, 256> table{};
  for (const char c : bytes) {
    table[static_cast<unsigned char>(c)] = true;
  }
  return table;
}
constexpr auto row_scan_name_stops = row_scan_table(" \t\n\r>/=<\"':");
constexpr auto row_scan_value_stops = row_scan_table("\"'<&");

class RowScanner {
public:
  RowScanner(std::string_view xml, std::size_t at, SheetRowTokens& row) :
      p_(xml.data() + at), end_(xml.data() + xml.size()), row_(row) {}

  std::optional<std::size_t> run(const char* begin) {
    const char* const start = p_;
    if (!plainRow()) {
      p_ = start;
      if (!row()) {
        return std::nullopt;
      }
    }
    return static_cast<std::size_t>(p_ - begin);
  }

private:
  static bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
  static bool isUpper(char c) { return static_cast<unsigned char>(c - 'A') < 26; }
  static bool isLetter(char c) { return isUpper(static_cast<char>(c & ~0x20)); }

  // The row in the form the format's writers give it, read straight
  // through: `<row r="N">`, cells `<c r="AB12" s="N" t="x">` (style and
  // type optional, in that order) each holding one `<v>` text, one
  // `<is><t>` text or nothing, then `</row>`; nothing between the tags.
  // False at the first byte of any other form, which row()
  // then reads from the start. The loops over a value's bytes step a local
  // cursor: the member, written through `this`, would be stored back at
  // every byte.
  bool plainRow() {
    row_.number.reset();
    row_.cells.clear();
    row_.decodedUsed = 0;
    if (!take("<row r=\"")) {
      return false;
    }
    const char* const number = p_;
    p_ = skipDigits(p_);
    if (p_ == number || !take("\">")) {
      return false;
    }
    row_.number = std::string_view(number, static_cast<std::size_t>(p_ - number - 2));
    // A cell is tried first: a row holds many, and ends once.
    while (take("<c")) {
      // A cell that follows the one before it may go without its reference.
      SheetCellTokens& cell = row_.cells.emplace_back();
      if (p_ != end_ && *p_ == '>') {
        // No attributes, the most common cell of all: its value follows.
        ++p_;
        if (!plainContent(cell)) {
          return false;
        }
        continue;
      }
      if (take(" r=\"")) {
        if (!cellReference(cell)) {
          return false;
        }
      } else if (!nameEnds()) {
        return false;
      }
      if (!plainCell(cell)) {
        return false;
      }
    }
    return take("</row>");
  }

  // After `<c r="`: the reference and its closing quote.
  bool cellReference(SheetCellTokens& cell) {
    // The reference, read as parse_cell_reference reads it; one outside
    // the sheet is left to the general way, which reports it.
    const char* const reference = p_;
    const char* at = p_;
    std::int32_t col = 0;
    while (at != end_ && isUpper(*at) && at - reference < 3) {
      col = col * 26 + (*at - 'A' + 1);
      ++at;
    }
    const char* const digits = at;
    std::int32_t row = 0;
    while (at != end_ && isDigit(*at) && at - digits < 7) {
      row = row * 10 + (*at - '0');
      ++at;
    }
    p_ = at;
    if (p_ == digits || digits == reference || col > max_columns || row == 0 || row > max_rows || !take("\"")) {
      return false;
    }
    cell.reference = std::string_view(reference, static_cast<std::size_t>(p_ - 1 - reference));
    cell.row = row - 1;
    cell.col = col - 1;
    return true;
  }

  // After the cell's name and reference: the rest of the cell element.
  bool plainCell(SheetCellTokens& cell) {
    if (take(" s=\"")) {
      if (end_ - p_ >= 2 && isDigit(p_[0]) && p_[1] == '"') {
        // One digit, as most styles of a sheet are.
        cell.style = std::string_view(p_, 1);
        cell.styleNumber = p_[0] - '0';
        p_ += 2;
      } else if (!plainStyle(cell)) {
        return false;
      }
    }
    if (take(" t=\"")) {
      // The types the writers give: a letter, or an inline string.
      if (end_ - p_ >= 2 && isLetter(p_[0]) && p_[1] == '"') {
        cell.type = std::string_view(p_, 1);
        p_ += 2;
      } else if (take("inlineStr\"")) {
        cell.type = std::string_view(p_ - 10, 9);
      } else if (!plainType(cell)) {
        return false;
      }
    }
    if (take(">")) {
      return plainContent(cell);
    }
    return take("/>");
  }

  // After `s="`: the style's digits and closing quote.
  bool plainStyle(SheetCellTokens& cell) {
    {
      const char* const style = p_;
      const char* at = p_;
      std::int32_t number = 0;
      while (at != end_ && isDigit(*at) && at - style < 5) {
        number = number * 10 + (*at - '0');
        ++at;
      }
      p_ = at;
      if (p_ == style || !take("\"")) {
        return false;
      }
      cell.style = std::string_view(style, static_cast<std::size_t>(p_ - 1 - style));
      cell.styleNumber = number;
    }
    return true;
  }

  // After `t="`: the type's letters and closing quote.
  bool plainType(SheetCellTokens& cell) {
    {
      const char* const type = p_;
      const char* at = p_;
      while (at != end_ && isLetter(*at) && at - type < 9) {
        ++at;
      }
      p_ = at;
      if (p_ == type || !take("\"")) {
        return false;
      }
      cell.type = std::string_view(type, static_cast<std::size_t>(p_ - 1 - type));
    }
    return true;
  }

  // After the cell's start tag: its value, inline string or nothing, and
  // its end tag.
  bool plainContent(SheetCellTokens& cell) {
    // Most cells hold a value.
    if (take("<v>")) {
      cell.hasValue = true;
      return plainValue(cell) && take("</v></c>");
    }
    if (take("<is><t>")) {
      cell.hasInline = true;
      return plainText(cell.inlineText) && take("</t></is></c>");
    }
    return take("</c>");
  }

  // A value's text as plainText() reads it, and its number when it is one
  // to nine digits alone.
  bool plainValue(SheetCellTokens& cell) {
    if (std::endian::native == std::endian::little && end_ - p_ >= 8) {
      return plainValueOfEight(cell);
    }
    return plainValueByBytes(cell);
  }

  // plainValue() with eight bytes at hand, looked at together: the first
  // that is no digit, and the digits before it as a number.
  bool plainValueOfEight(SheetCellTokens& cell) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, p_, 8);
    // A byte's high bit is set where it is no digit; the lowest such byte
    // is found exactly, the digits below it carrying nothing up.
    const std::uint64_t others =
        ((bytes + 0x4646464646464646u) | (bytes - 0x3030303030303030u)) & 0x8080808080808080u;
    if (others == 0) {
      return plainValueByBytes(cell); // eight digits or more
    }
    const auto digits = static_cast<std::size_t>(std::countr_zero(others) / 8);
    if (digits == 0 || p_[digits] != '<') {
      return plainText(cell.value);
    }
    // The digits as the last of eight, zeros before them, summed in pairs,
    // fours and the eight.
    std::uint64_t value = (bytes - 0x3030303030303030u) << (8 * (8 - digits));
    value = value * 10 + (value >> 8);
    value = (((value & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
             (((value >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
            32;
    cell.value = std::string_view(p_, digits);
    cell.valueDigits = static_cast<std::int64_t>(value);
    p_ += digits;
    return true;
  }

  bool plainValueByBytes(SheetCellTokens& cell) {
    const char* const start = p_;
    const char* at = p_;
    std::int64_t number = 0;
    while (at != end_ && isDigit(*at)) {
      number = number * 10 + (*at - '0');
      ++at;
    }
    const auto digits = at - start;
    if (at == end_ || *at != '<' || digits == 0 || digits > 9) {
      return plainText(cell.value);
    }
    p_ = at;
    cell.value = std::string_view(start, static_cast<std::size_t>(digits));
    cell.valueDigits = number;
    return true;
  }

  // Character data up to the next '<'; one with entities is read as text()
  // reads it. Both bytes are searched with memchr, many bytes a step, not
  // byte by byte with a branch each.
  bool plainText(std::string_view& out) {
    const char* const start = p_;
    const void* const lt = std::memchr(start, '<', static_cast<std::size_t>(end_ - start));
    if (!lt) {
      return false;
    }
    const auto length = static_cast<std::size_t>(static_cast<const char*>(lt) - start);
    if (std::memchr(start, '&', length)) {
      return text(out);
    }
    p_ = static_cast<const char*>(lt);
    out = std::string_view(start, length);
    return true;
  }

  // The first byte from `at` on that is no digit.
  const char* skipDigits(const char* at) const {
    while (at != end_ && isDigit(*at)) {
      ++at;
    }
    return at;
  }

  void skipSpace() {
    while (p_ != end_ && row_scan_space(*p_)) {
      ++p_;
    }
  }

  // `literal` next, then advanced past it.
  template <std::size_t N>
  bool take(const char (&literal)[N]) {
    if (static_cast<std::size_t>(end_ - p_) < N - 1 || std::memcmp(p_, literal, N - 1) != 0) {
      return false;
    }
    p_ += N - 1;
    return true;
  }

  // A tag's name "<name" ends here: a space, '>' or "/>" follows.
  bool nameEnds() const { return p_ != end_ && (row_scan_space(*p_) || *p_ == '>' || *p_ == '/'); }

  // "</name" taken: optional spaces and '>'.
  bool closeTag() {
    skipSpace();
    if (p_ == end_ || *p_ != '>') {
      return false;
    }
    ++p_;
    return true;
  }

  // The attributes after a tag's name up to '>' or "/>"; each known name
  // keeps its first value. Prefixed names, entities and '<' in values are
  // left to the general scanner.
  template <typename Keep>
  bool attributes(bool& selfClosing, Keep&& keep) {
    while (true) {
      const char* const before = p_;
      skipSpace();
      if (p_ == end_) {
        return false;
      }
      if (*p_ == '>') {
        ++p_;
        selfClosing = false;
        return true;
      }
      if (*p_ == '/') {
        if (end_ - p_ < 2 || p_[1] != '>') {
          return false;
        }
        p_ += 2;
        selfClosing = true;
        return true;
      }
      if (p_ == before) {
        return false; // no space before the attribute
      }
      const char* const name = p_;
      while (p_ != end_ && !row_scan_name_stops[static_cast<unsigned char>(*p_)]) {
        ++p_;
      }
      const std::string_view attribute(name, static_cast<std::size_t>(p_ - name));
      if (p_ != end_ && *p_ == ':') {
        return false;
      }
      skipSpace();
      if (attribute.empty() || p_ == end_ || *p_ != '=') {
        return false;
      }
      ++p_;
      skipSpace();
      if (p_ == end_ || (*p_ != '"' && *p_ != '\'')) {
        return false;
      }
      const char quote = *p_++;
      const char* const value = p_;
      while (p_ != end_ && !row_scan_value_stops[static_cast<unsigned char>(*p_)]) {
        ++p_;
      }
      if (p_ == end_ || *p_ != quote) {
        if (p_ == end_ || *p_ == '<' || *p_ == '&') {
          return false;
        }
        // The other quote inside the value.
        while (p_ != end_ && *p_ != quote) {
          if (*p_ == '<' || *p_ == '&') {
            return false;
          }
          ++p_;
        }
        if (p_ == end_) {
          return false;
        }
      }
      keep(attribute, std::string_view(value, static_cast<std::size_t>(p_ - value)));
      ++p_;
    }
  }

  // Character data up to the next '<', its entities replaced.
  bool text(std::string_view& out) {
    const char* const start = p_;
    const void* const lt = std::memchr(p_, '<', static_cast<std::size_t>(end_ - p_));
    if (!lt) {
      return false;
    }
    p_ = static_cast<const char*>(lt);
    const std::string_view raw(start, static_cast<std::size_t>(p_ - start));
    if (raw.find('&') == std::string_view::npos) {
      out = raw;
      return true;
    }
    if (row_.decodedUsed == row_.decoded.size()) {
      row_.decoded.emplace_back();
    }
    std::string& decoded = row_.decoded[row_.decodedUsed++];
    if (!xml_unescape(raw, decoded)) {
      return false;
    }
    out = decoded;
    return true;
  }

  static void keep(std::optional<std::string_view>& slot, std::string_view value) {
    if (!slot) {
      slot = value;
    }
  }

  // A first attribute written as `prefix` (` r="`) up to its closing '"',
  // read without the general attribute steps; false when the value holds
  // anything else the attribute loop would stop at.
  template <std::size_t N>
  bool quickAttribute(const char (&prefix)[N], std::optional<std::string_view>& slot) {
    if (!take(prefix)) {
      return true;
    }
    const char* const value = p_;
    while (p_ != end_ && !row_scan_value_stops[static_cast<unsigned char>(*p_)]) {
      ++p_;
    }
    if (p_ == end_ || *p_ != '"') {
      return false;
    }
    keep(slot, std::string_view(value, static_cast<std::size_t>(p_ - value)));
    ++p_;
    return true;
  }

  bool row() {
    row_.number.reset();
    row_.cells.clear();
    row_.decodedUsed = 0;
    if (!take("<row") || !nameEnds()) {
      return false;
    }
    bool selfClosing = false;
    if (!attributes(selfClosing, [&](std::string_view name, std::string_view value) {
          if (name == "r") {
            keep(row_.number, value);
          }
        })) {
      return false;
    }
    if (selfClosing) {
      return true;
    }
    while (true) {
      skipSpace();
      if (take("</row")) {
        return closeTag();
      }
      if (!take("<c") || !nameEnds() || !cell(row_.cells.emplace_back())) {
        return false;
      }
    }
  }

  bool cell(SheetCellTokens& cell) {
    // The attributes in their usual order and form first; the attribute
    // loop takes whatever follows.
    if (!quickAttribute(" r=\"", cell.reference) || !quickAttribute(" s=\"", cell.style) ||
        !quickAttribute(" t=\"", cell.type)) {
      return false;
    }
    bool selfClosing = false;
    if (!attributes(selfClosing, [&](std::string_view name, std::string_view value) {
          if (name.size() == 1) {
            if (name[0] == 'r') {
              keep(cell.reference, value);
            } else if (name[0] == 's') {
              keep(cell.style, value);
            } else if (name[0] == 't') {
              keep(cell.type, value);
            }
          }
        })) {
      return false;
    }
    if (selfClosing) {
      return true;
    }
    while (true) {
      skipSpace();
      if (take("</c")) {
        return closeTag();
      }
      if (take("<is><t>")) {
        // The usual inline string: one text, then the ends of both.
        if (cell.hasInline || cell.hasValue) {
          return false;
        }
        cell.hasInline = true;
        if (!text(cell.inlineText) || !take("</t") || !closeTag()) {
          return false;
        }
        skipSpace();
        if (!take("</is") || !closeTag()) {
          return false;
        }
      } else if (take("<v")) {
        // One value without attributes; a second is left to the general
        // scanner, which joins them.
        if (cell.hasValue || cell.hasInline) {
          return false;
        }
        cell.hasValue = true;
        if (take("/>")) {
          continue;
        }
        if (!take(">") || !text(cell.value) || !take("</v") || !closeTag()) {
          return false;
        }
      } else if (take("<is")) {
        if (cell.hasInline || cell.hasValue || !nameEnds() || !inlineString(cell)) {
          return false;
        }
      } else {
        return false;
      }
    }
  }

  // After "<is": its attributes, then at most one <t>.
  bool inlineString(SheetCellTokens& cell) {
    bool selfClosing = false;
    if (!attributes(selfClosing, [](std::string_view, std::string_view) {})) {
      return false;
    }
    cell.hasInline = true;
    if (selfClosing) {
      return true;
    }
    bool seen = false;
    while (true) {
      skipSpace();
      if (take("</is")) {
        return closeTag();
      }
      if (seen || !take("<t") || !nameEnds()) {
        return false;
      }
      seen = true;
      bool empty = false;
      if (!attributes(empty, [](std::string_view, std::string_view) {})) {
        return false;
      }
      if (!empty && (!text(cell.inlineText) || !take("</t") || !closeTag())) {
        return false;
      }
    }
  }

  const char* p_;
  const char* const end_;
  SheetRowTokens& row_;
};

} // namespace

std::optional<std::size_t> scan_sheet_row(std::string_view xml, std::size_t at, SheetRowTokens& row) {
  return RowScanner(xml, at, row).run(xml.data());
}

} // namespace tvx::xl
