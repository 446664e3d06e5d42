#include "tvx/core/activity_code/uuid_slot_table.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tvx {
namespace {

// UUIDs that differ in one byte only, in either half, beside the nil one:
// the table tells each apart and finds each at the slot it was given.
TEST(UuidSlotTable, UuidsThatDifferInOneByteHaveTheirOwnSlots) {
  std::vector<boost::uuids::uuid> keys{boost::uuids::uuid{}};
  for (std::size_t byte = 0; byte < 16; ++byte) {
    for (const std::uint8_t value : {std::uint8_t{1}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
      boost::uuids::uuid key{};
      key.data[byte] = value;
      keys.push_back(key);
    }
  }
  UuidSlotTable table;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto [slot, added] = table.insert(keys[i], static_cast<std::uint32_t>(i));
    EXPECT_TRUE(added);
    EXPECT_EQ(slot, i);
  }
  EXPECT_EQ(table.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(table.find(keys[i]), i);
    const auto [slot, added] = table.insert(keys[i], 999);
    EXPECT_FALSE(added);
    EXPECT_EQ(slot, i);
  }
  boost::uuids::uuid absent{};
  absent.data[3] = 2;
  EXPECT_EQ(table.find(absent), UuidSlotTable::no_slot);
  table.clear();
  EXPECT_EQ(table.find(keys.front()), UuidSlotTable::no_slot);
}

} // namespace
} // namespace tvx
