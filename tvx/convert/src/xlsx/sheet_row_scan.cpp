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
    if (!row()) {
      return std::nullopt;
    }
    return static_cast<std::size_t>(p_ - begin);
  }

private:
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

std::optional<std::size_t> scan_sheet_row_tokens(std::string_view xml, std::size_t at, SheetRowTokens& row) {
  return RowScanner(xml, at, row).run(xml.data());
}

namespace {

// The plain shape's cells as tokens.
class PlainRowTokens {
public:
  explicit PlainRowTokens(SheetRowTokens& row) : row_(row) {}

  void row(std::string_view number) { row_.number = number; }
  void cell(const SheetPlainCell& plain) {
    SheetCellTokens& cell = row_.cells.emplace_back();
    if (plain.col >= 0) {
      cell.reference = std::string_view();
      cell.row = plain.row;
      cell.col = plain.col;
    }
    if (plain.style >= 0) {
      cell.style = std::string_view();
      cell.styleNumber = plain.style;
    }
    if (!plain.type.empty()) {
      cell.type = plain.type;
    }
    cell.hasValue = plain.hasValue;
    cell.hasInline = plain.hasInline;
    std::string_view text = plain.text;
    if (text.data() == decoded.data() && !text.empty()) {
      // The scan's decoded text is the next cell's too: kept in place.
      if (row_.decodedUsed == row_.decoded.size()) {
        row_.decoded.emplace_back();
      }
      text = row_.decoded[row_.decodedUsed++].assign(text);
    }
    (plain.hasInline ? cell.inlineText : cell.value) = text;
    cell.valueDigits = plain.digits;
  }

  std::string decoded;

private:
  SheetRowTokens& row_;
};

} // namespace

std::optional<std::size_t> scan_sheet_row(std::string_view xml, std::size_t at, SheetRowTokens& row) {
  row.number.reset();
  row.cells.clear();
  row.decodedUsed = 0;
  PlainRowTokens plain(row);
  if (const auto end = scan_plain_sheet_row(xml, at, plain, plain.decoded)) {
    return end;
  }
  return scan_sheet_row_tokens(xml, at, row);
}

} // namespace tvx::xl
