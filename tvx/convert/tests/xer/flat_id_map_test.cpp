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
    EXPECT_EQ(ids.at(id * 16), uuids[static_cast<std::size_t>(id + 50)]);
  }
  EXPECT_FALSE(ids.contains(1));
  EXPECT_EQ(ids.find(16 * 1000), nullptr);

  const boost::uuids::uuid other = generate_uuid();
  ids[0] = other;
  EXPECT_EQ(ids.size(), 1050u);
  EXPECT_EQ(ids.at(0), other);
}

TEST(FlatIdMap, AnEmptyMapFindsNothing) {
  XerUuidToTaskId tasks;
  EXPECT_TRUE(tasks.empty());
  EXPECT_EQ(tasks.find(generate_uuid()), nullptr);
  EXPECT_THROW(tasks.at(boost::uuids::uuid{}), std::out_of_range);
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
  built[5] = nullptr;
  built.prefetch(5);
  built.prefetch(-7);
  EXPECT_EQ(built.size(), 1u);
  EXPECT_TRUE(built.contains(5));
  EXPECT_FALSE(built.contains(-7));
}

} // namespace
} // namespace tvx
