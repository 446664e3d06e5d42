/*
 * Exercises the hash map behind the XER import's id lookups, through the import's own map types
 * and one plain integer map. The tests insert through operator[], then compare find, at, contains
 * and size with what was put in, and also ask for keys that were never added. Growth, reservation,
 * overwriting and prefetching must not lose, double or invent an entry.
 */
#include "tvx/convert/xer/flat_id_map.hpp"
#include "tvx/convert/xer/xer_import_maps.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace tvx {
namespace {

TEST(FlatIdMap, KeepsEveryEntryAcrossGrowthAndOverwrites) {
  XerTaskIdToUuid ids;
  ids.reserve(4);
  std::vector<boost::uuids::uuid> uuids;
  // Past the reservation, with negative, zero and clustered ids.
  for (std::int32_t id = -50; id < 1000; ++id) {
    uuids.push_back(generate_uuid());
    ids[id * 16] = uuids.back();
  }
  ASSERT_EQ(ids.size(), 1050u);
  for (std::int32_t id = -50; id < 1000; ++id) {
    ASSERT_TRUE(ids.contains(id * 16));
    // Index 0 holds the uuid of id -50, hence the shift by 50.
    EXPECT_EQ(ids.at(id * 16), uuids[static_cast<std::size_t>(id + 50)]);
  }
  EXPECT_FALSE(ids.contains(1));
  // The first multiple past the last key, 15984.
  EXPECT_EQ(ids.find(16 * 1000), nullptr);

  const boost::uuids::uuid other = generate_uuid();
  // Assigning to a key already present replaces its value and must not add an entry.
  ids[0] = other;
  EXPECT_EQ(ids.size(), 1050u);
  EXPECT_EQ(ids.at(0), other);
}

TEST(FlatIdMap, AnEmptyMapFindsNothing) {
  XerUuidToTaskId tasks;
  EXPECT_TRUE(tasks.empty());
  EXPECT_EQ(tasks.find(generate_uuid()), nullptr);
  EXPECT_THROW(tasks.at(boost::uuids::uuid{}), std::out_of_range);
  // The nil uuid is an ordinary key: absent until it is assigned, then found. It cannot double as
  // the mark of a free slot.
  tasks[boost::uuids::uuid{}] = 7;
  EXPECT_EQ(tasks.at(boost::uuids::uuid{}), 7);
}

TEST(FlatIdMap, APrefetchChangesNothing) {
  XerTaskIdToActivity built;
  // An empty map has no slot to load.
  built.prefetch(5);
  EXPECT_TRUE(built.empty());
  built.reserve(3);
  built.prefetch(5);
  EXPECT_TRUE(built.empty());
  EXPECT_EQ(built.find(5), nullptr);
  // A null activity is still an entry, so presence must not be judged by the mapped value.
  built[5] = nullptr;
  built.prefetch(5);
  built.prefetch(-7);
  EXPECT_EQ(built.size(), 1u);
  EXPECT_TRUE(built.contains(5));
  EXPECT_FALSE(built.contains(-7));
}

// Neighbouring ids share stretches of slots: every pattern of ids a file
// may number its rows with, dense, strided or far apart, keeps every entry
// and finds no other key, grown step by step or reserved at once.
TEST(FlatIdMap, KeepsEveryIdOfEachNumberingPattern) {
  struct Pattern {
    const char* name;
    std::int32_t first;
    std::int32_t step;
    std::int32_t count;
  };
  const Pattern patterns[] = {
      {"consecutive", 1, 1, 5000},          {"consecutive negative", -4000, 1, 3000},
      {"a stretch apart", 7, 16, 3000},     {"two stretches apart", 0, 32, 3000},
      {"far apart", 3, 1 << 20, 2000},      {"across the sign", -1 << 30, 1 << 19, 4000},
      {"one short of a stretch", 5, 15, 3000}, {"a few", 100, 1, 3},
  };
  for (const Pattern& pattern : patterns) {
    // Grown maps move their entries as they fill, reserved ones get their room up front. Both must
    // answer alike.
    for (const bool reserved : {false, true}) {
      SCOPED_TRACE(::testing::Message() << pattern.name << (reserved ? ", reserved" : ", grown"));
      FlatIdMap<std::int32_t, std::int32_t, XerIdHash> map;
      if (reserved) {
        map.reserve(static_cast<std::size_t>(pattern.count));
      }
      // Works in 64 bits so that no step can overflow before the narrowing. The largest id asked
      // for, 3 + 2000 * 2^20 = 2097152003, still fits 32 bits.
      const auto id_at = [&](std::int32_t i) {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(pattern.first) +
                                         static_cast<std::int64_t>(i) * pattern.step);
      };
      for (std::int32_t i = 0; i < pattern.count; ++i) {
        map[id_at(i)] = i;
      }
      ASSERT_EQ(map.size(), static_cast<std::size_t>(pattern.count));
      for (std::int32_t i = 0; i < pattern.count; ++i) {
        const std::int32_t* found = map.find(id_at(i));
        ASSERT_NE(found, nullptr) << "id " << id_at(i);
        EXPECT_EQ(*found, i);
      }
      // Between and past the ids.
      EXPECT_FALSE(map.contains(id_at(pattern.count)));
      // With step 1 the next number is itself an id of the pattern. With a wider step it is a gap:
      // for first 7 and step 16, 7 + 1500 * 16 + 1 = 24008 is not in the map.
      if (pattern.step > 1) {
        EXPECT_FALSE(map.contains(id_at(pattern.count / 2) + 1));
      }
    }
  }
}

} // namespace
} // namespace tvx
