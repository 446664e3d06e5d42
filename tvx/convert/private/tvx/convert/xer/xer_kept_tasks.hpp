#pragma once

// The TASK rows staging kept out of the staged table, as the table would
// hold them: per row and staged column a NULL, a whole number (an INTEGER
// column's plain number) or a text as bound, in rising rowid order. Texts
// are copied: the file's text is freed before the importers read them.

#include "tvx/convert/xer/xer_kept_texts.hpp"
#include "tvx/convert/xer/xer_schema.hpp"
#include "tvx/core/utilities/huge_pages.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tvx {

struct XerKeptTaskValue {
  enum class Kind : std::uint8_t { Null, Integer, Text };
  // The number of an Integer; of a Text its place among the kept texts
  // (offset above, size below: a value in 16 bytes).
  std::int64_t number = 0;
  Kind kind = Kind::Null;

  static XerKeptTaskValue of_text(XerKeptText text) {
    return {static_cast<std::int64_t>((std::uint64_t{text.offset} << 32) | text.size), Kind::Text};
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
  // Row after row, a value per column. Megabytes: on huge pages.
  std::vector<XerKeptTaskValue, HugePageAllocator<XerKeptTaskValue>> values;
  XerKeptTexts texts;

  std::size_t rows() const { return rowids.size(); }
  const XerKeptTaskValue& value(std::size_t row, std::size_t column) const {
    return values[row * columns.size() + column];
  }
};

} // namespace tvx
