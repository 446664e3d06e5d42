#pragma once

// The shared strings of a written workbook: a text that a column repeats is
// kept once in the workbook's string table and its cells name it by number,
// so that a sheet of a few texts in many rows holds far fewer bytes to write
// and compress. A column whose texts are mostly different (descriptions,
// names) stops sharing once it has added many, and writes its texts in the
// cells; long texts are never shared. Which texts are shared decides only
// where a cell's text is kept, never the text.

#include "tvx/core/utilities/flat_hash_map.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::xl {

class SharedStringWriter {
public:
  // What one column of a sheet has shared so far.
  struct Column {
    std::uint32_t added = 0;
    bool stopped = false;
    // The column's last few shared texts (kept in the table) and their
    // numbers, the newest at `next - 1`: a column of a few repeated texts
    // (types, calendars, code values) finds them here without hashing.
    static constexpr std::size_t recent_count = 4;
    std::array<std::string_view, recent_count> recent;
    std::array<std::uint32_t, recent_count> recentNumbers{};
    std::size_t next = 0;
  };

  // Texts longer than this are seldom repeated: their cells hold them.
  static constexpr std::size_t max_bytes = 64;

  // What indexOf gives for a text its cell holds itself.
  static constexpr std::uint32_t not_shared = std::numeric_limits<std::uint32_t>::max();

  // The text's number in the table, added when the column may still add;
  // not_shared for a text its cell holds itself. Inline up to the search:
  // most text cells are of columns that stopped sharing. A plain number,
  // not an optional one, which came back through memory in two pieces
  // read as one, a stall at every cell.
  std::uint32_t indexOf(std::string_view text, Column& column) {
    if (column.stopped || text.size() > max_bytes) {
      return not_shared;
    }
    return find(text, column);
  }

  // What indexOf gives for a text the table holds already under the
  // number: the number, or not_shared in a column that stopped sharing.
  std::uint32_t indexOfKnown(std::uint32_t number, const Column& column) {
    if (column.stopped) {
      return not_shared;
    }
    ++cells_;
    return number;
  }

  bool empty() const { return texts_.empty(); }
  // The string table's part.
  std::string xml() const;

private:
  std::uint32_t find(std::string_view text, Column& column);

  std::deque<std::string> texts_;
  // The texts' numbers, by the texts kept in `texts_`.
  FlatHashMap<std::string_view, std::uint32_t> numbers_;
  std::uint64_t cells_ = 0;
};

} // namespace tvx::xl
