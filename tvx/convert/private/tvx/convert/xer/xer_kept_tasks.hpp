#pragma once

// The TASK rows staging kept out of the staged table, as the table would
// hold them: per row and staged column a NULL, a whole number, a real
// number (what an INTEGER column makes of a text such as "8.5") or a text,
// in rising rowid order. Texts are copied: the file's text is freed before
// the importers read them.

#include "tvx/convert/xer/xer_kept_texts.hpp"
#include "tvx/convert/xer/xer_schema.hpp"
#include "tvx/core/utilities/huge_pages.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tvx {

struct XerKeptTaskValue {
  // A Text holds no zero byte and is followed by one among the kept texts
  // (SQLite takes it as it stands, without a copy to end it); a
  // TextWithZeros is a text of zero bytes.
  enum class Kind : std::uint8_t { Null, Integer, Real, Text, TextWithZeros };
  // The number of an Integer; the bits of a Real's; of a text its place
  // among the kept texts (offset above, size below).
  std::int64_t number = 0;
  Kind kind = Kind::Null;

  static XerKeptTaskValue of_real(double real) { return {std::bit_cast<std::int64_t>(real), Kind::Real}; }
  double real() const { return std::bit_cast<double>(number); }

  // The text added to the texts, followed by a zero byte: room for the
  // text and the byte must be left. Without `mayHoldZeros` the text is
  // known to hold none (its line holds none).
  static XerKeptTaskValue of_text(std::string_view text, XerKeptTexts& texts, bool mayHoldZeros = true) {
    const XerKeptText kept = texts.add(text);
    texts.bytes += '\0';
    const bool zeros = mayHoldZeros && text.find('\0') != std::string_view::npos;
    return {static_cast<std::int64_t>((std::uint64_t{kept.offset} << 32) | kept.size),
            zeros ? Kind::TextWithZeros : Kind::Text};
  }
  XerKeptText text() const {
    const auto bits = static_cast<std::uint64_t>(number);
    return {static_cast<std::uint32_t>(bits >> 32), static_cast<std::uint32_t>(bits)};
  }
};

struct XerKeptTasks {
  // The staged table's columns, in its order: a row holds a value each.
  std::vector<XerColumn> columns;
  // Per row its rowid (its key), rising.
  std::vector<std::int64_t, HugePageAllocator<std::int64_t>> rowids;
  // Row after row, a value per column: its number and its kind apart (9
  // bytes a value). Megabytes: on huge pages.
  std::vector<std::int64_t, HugePageAllocator<std::int64_t>> numbers;
  std::vector<XerKeptTaskValue::Kind, HugePageAllocator<XerKeptTaskValue::Kind>> kinds;
  XerKeptTexts texts;

  std::size_t rows() const { return rowids.size(); }
  XerKeptTaskValue value(std::size_t row, std::size_t column) const {
    const std::size_t at = row * columns.size() + column;
    return {numbers[at], kinds[at]};
  }
  // Room for that many rows, so that their lists take no more.
  void reserve(std::size_t rows) {
    rowids.reserve(rows);
    numbers.reserve(rows * columns.size());
    kinds.reserve(rows * columns.size());
  }
  // Room for the values of one more row, all NULL: the place of its first.
  std::size_t addValues() {
    const std::size_t first = numbers.size();
    numbers.resize(first + columns.size());
    kinds.resize(first + columns.size(), XerKeptTaskValue::Kind::Null);
    return first;
  }
  // Sets the value of a column of the row whose values start at `first`.
  void set(std::size_t first, std::size_t column, XerKeptTaskValue value) {
    numbers[first + column] = value.number;
    kinds[first + column] = value.kind;
  }
  // Drops the values from `first` on (a row not kept after all).
  void dropValues(std::size_t first) {
    numbers.resize(first);
    kinds.resize(first);
  }
};

} // namespace tvx
