#include "tvx/convert/xer/rows_by_slot.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace tvx {
namespace {

// (slot, first place) per row.
using SlottedRow = std::pair<std::uint32_t, int>;

struct RowsBySlotCase {
  const char* name;
  std::uint32_t slots;
  std::vector<std::uint32_t> slotsOfRows;
};

// Grouping by counting gives what a stable sort by slot gives, and each
// slot's stretch: no rows, empty slots between and at both ends, one slot
// for all, rows of a slot far apart.
TEST(RowsBySlot, GivesTheStableSortsOrder) {
  const RowsBySlotCase cases[] = {
      {"no rows", 3, {}},
      {"no slots used", 1, {}},
      {"one slot", 2, {1, 1, 1, 1}},
      {"in order", 4, {0, 1, 2, 3}},
      {"reversed", 4, {3, 2, 1, 0}},
      {"interleaved", 3, {2, 1, 2, 0, 1, 2, 0}},
      {"empty slots", 8, {5, 2, 5, 7, 2}},
  };
  for (const RowsBySlotCase& c : cases) {
    std::vector<SlottedRow> rows;
    for (std::size_t i = 0; i < c.slotsOfRows.size(); ++i) {
      rows.emplace_back(c.slotsOfRows[i], static_cast<int>(i));
    }
    const RowsBySlot<SlottedRow> grouped = rows_by_slot(rows, c.slots, [](const SlottedRow& row) { return row.first; });
    std::vector<SlottedRow> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(), [](const SlottedRow& a, const SlottedRow& b) { return a.first < b.first; });
    EXPECT_EQ(grouped.rows, sorted) << c.name;
    ASSERT_EQ(grouped.starts.size(), static_cast<std::size_t>(c.slots) + 1) << c.name;
    for (std::uint32_t s = 0; s < c.slots; ++s) {
      const auto count = std::count(c.slotsOfRows.begin(), c.slotsOfRows.end(), s);
      EXPECT_EQ(grouped.starts[s + 1] - grouped.starts[s], static_cast<std::uint32_t>(count)) << c.name << ", " << s;
      for (std::uint32_t r = grouped.starts[s]; r < grouped.starts[s + 1]; ++r) {
        EXPECT_EQ(grouped.rows[r].first, s) << c.name;
      }
    }
  }
}

} // namespace
} // namespace tvx
