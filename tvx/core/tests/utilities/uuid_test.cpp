/*
 * Checks that generated uuids carry the version 4 marks and do not repeat, within one thread or
 * across two, and that uuid_chars writes the same text as Boost's to_string.
 */
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/utilities/uuid_chars.hpp"

#include <gtest/gtest.h>

#include <boost/uuid/uuid_hash.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <thread>
#include <unordered_set>
#include <vector>

namespace tvx {
namespace {

// The high half of byte 6 holds the version, and the top two bits of byte 8 the variant, so byte 8
// may run from 0x80 to 0xBF.
void expect_version_4(const boost::uuids::uuid& id) {
  EXPECT_EQ(id.data[6] & 0xF0, 0x40);
  EXPECT_EQ(id.data[8] & 0xC0, 0x80);
  EXPECT_EQ(id.version(), boost::uuids::uuid::version_random_number_based);
  EXPECT_EQ(id.variant(), boost::uuids::uuid::variant_rfc_4122);
  EXPECT_FALSE(id.is_nil());
}

TEST(GenerateUuid, SetsVersionAndVariantAndNeverRepeats) {
  std::unordered_set<boost::uuids::uuid, boost::hash<boost::uuids::uuid>> seen;
  for (int i = 0; i < 10'000; ++i) {
    const auto id = generate_uuid();
    expect_version_4(id);
    EXPECT_TRUE(seen.insert(id).second);
  }
}

TEST(GenerateUuid, TwoThreadsDrawDistinctValidUuids) {
  constexpr int per_thread = 20'000;
  // Both vectors get their full size up front, so each thread assigns in place to its own one and
  // no lock is needed. They are read only after both joins.
  std::vector<boost::uuids::uuid> first(per_thread);
  std::vector<boost::uuids::uuid> second(per_thread);
  std::thread a([&] {
    for (auto& id : first) id = generate_uuid();
  });
  std::thread b([&] {
    for (auto& id : second) id = generate_uuid();
  });
  a.join();
  b.join();

  std::unordered_set<boost::uuids::uuid, boost::hash<boost::uuids::uuid>> seen;
  for (const auto* ids : {&first, &second}) {
    for (const auto& id : *ids) {
      // Assertions here end the test at the first bad uuid instead of reporting up to 40,000 of
      // them.
      ASSERT_EQ(id.data[6] & 0xF0, 0x40);
      ASSERT_EQ(id.data[8] & 0xC0, 0x80);
      ASSERT_TRUE(seen.insert(id).second) << "a UUID was handed out twice";
    }
  }
  EXPECT_EQ(seen.size(), 2u * per_thread);
}

// The text is the library's, byte for byte: writers put it where readers
// parse it back (every nibble value in every position, the dashes).
TEST(UuidChars, IsTheTextOfToString) {
  boost::uuids::uuid counting{};
  for (std::size_t i = 0; i < counting.size(); ++i) {
    // The cast keeps the low eight bits: index 1 gives 0x11 + 0x0F = 0x20, and index 15 gives
    // 0x10E, which becomes 0x0E.
    counting.data[i] = static_cast<std::uint8_t>(i * 0x11 + 0x0F * (i % 2));
  }
  boost::uuids::uuid ones{};
  std::fill(ones.begin(), ones.end(), std::uint8_t{0xFF});
  for (const boost::uuids::uuid& id : {boost::uuids::uuid{}, ones, counting, generate_uuid(), generate_uuid()}) {
    EXPECT_EQ(uuid_chars(id).view(), boost::uuids::to_string(id));
  }
}

} // namespace
} // namespace tvx
