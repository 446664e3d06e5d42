/*
 * Compares SortedUuidSet with std::set as the reference: both get the same edits, and results,
 * sizes and order have to agree. The set can be built from a sorted range or a list, edited one
 * item at a time, or extended by a sorted range in one go.
 */
#include "tvx/core/activity_code/sorted_uuid_set.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace tvx {
namespace {

using boost::uuids::uuid;

std::vector<uuid> elements(const SortedUuidSet& set) { return {set.begin(), set.end()}; }
std::vector<uuid> elements(const std::set<uuid>& set) { return {set.begin(), set.end()}; }

TEST(SortedUuidSetTest, BuiltFromASortedRangeDropsDuplicates) {
  std::vector<uuid> uuids{generate_uuid(), generate_uuid(), generate_uuid()};
  std::sort(uuids.begin(), uuids.end());
  // The range has to be sorted already, repeats allowed. The list used for the comparison below is
  // neither sorted nor free of repeats and still gives an equal set.
  const std::vector<uuid> repeated{uuids[0], uuids[0], uuids[1], uuids[2], uuids[2]};
  const SortedUuidSet set(repeated);
  EXPECT_EQ(set.size(), 3u);
  EXPECT_EQ(elements(set), uuids);
  EXPECT_EQ(set, (SortedUuidSet{uuids[2], uuids[0], uuids[1], uuids[0]}));
  EXPECT_TRUE(SortedUuidSet{}.empty());
  EXPECT_EQ(SortedUuidSet{}.begin(), SortedUuidSet{}.end());
}

// Sizes on both sides of the block size, so that blocks are split, emptied
// and merged into.
TEST(SortedUuidSetTest, EditsAgreeWithAnOrderedSet) {
  // The fixed seed repeats the same picks in each run; the UUIDs themselves are new.
  std::mt19937 random(7);
  for (const std::size_t size : {std::size_t{3}, std::size_t{700}, std::size_t{3000}}) {
    std::vector<uuid> pool;
    for (std::size_t i = 0; i < size; ++i) {
      pool.push_back(generate_uuid());
    }
    std::vector<uuid> bulk(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(size / 2));
    std::sort(bulk.begin(), bulk.end());
    SortedUuidSet set(bulk);
    std::set<uuid> expected(bulk.begin(), bulk.end());
    std::uniform_int_distribution<std::size_t> any(0, size - 1);
    // Of every four steps two insert, one erases and one looks up. The set grows on the whole, and
    // items already present or absent come up as well.
    for (std::size_t step = 0; step < 4 * size; ++step) {
      const uuid& item = pool[any(random)];
      switch (step % 4) {
      case 0:
      case 1:
        ASSERT_EQ(set.insert(item), expected.insert(item).second);
        break;
      case 2:
        ASSERT_EQ(set.erase(item), expected.erase(item));
        break;
      default:
        ASSERT_EQ(set.contains(item), expected.contains(item));
        ASSERT_EQ(set.count(item), expected.count(item));
      }
      ASSERT_EQ(set.size(), expected.size());
    }
    ASSERT_EQ(elements(set), elements(expected));

    // Starts at a third of the pool, before the end of the first bulk at one half, so the range
    // overlaps items that may be in the set and must not be added twice.
    std::vector<uuid> more(pool.begin() + static_cast<std::ptrdiff_t>(size / 3), pool.end());
    std::sort(more.begin(), more.end());
    set.insertSorted(more);
    expected.insert(more.begin(), more.end());
    EXPECT_EQ(set.size(), expected.size());
    EXPECT_EQ(elements(set), elements(expected));

    // Goes through the whole pool, so erase also meets items that aren't in the set. At the end no
    // empty block may keep begin and end apart.
    for (const uuid& item : pool) {
      set.erase(item);
    }
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.begin(), set.end());
  }
}

} // namespace
} // namespace tvx
