#pragma once

// Rows grouped by a small number, each group's rows in their first order:
// what a stable sort by that number gives, by one counting pass. The import
// groups a table's rows by the task or code value they name this way.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tvx {

// The rows of slot s are [starts[s], starts[s + 1]) of the ordered rows.
template <typename Row>
struct RowsBySlot {
  std::vector<Row> rows;
  std::vector<std::uint32_t> starts;
};

// `slotOf(row)` is below `slots` for every row.
template <typename Row, typename SlotOf>
RowsBySlot<Row> rows_by_slot(const std::vector<Row>& rows, std::uint32_t slots, SlotOf slotOf) {
  RowsBySlot<Row> grouped;
  grouped.starts.assign(static_cast<std::size_t>(slots) + 1, 0);
  for (const Row& row : rows) {
    ++grouped.starts[static_cast<std::size_t>(slotOf(row)) + 1];
  }
  for (std::size_t s = 1; s < grouped.starts.size(); ++s) {
    grouped.starts[s] += grouped.starts[s - 1];
  }
  std::vector<std::uint32_t> next(grouped.starts.begin(), grouped.starts.end() - 1);
  grouped.rows.resize(rows.size());
  for (const Row& row : rows) {
    grouped.rows[next[slotOf(row)]++] = row;
  }
  return grouped;
}

} // namespace tvx
