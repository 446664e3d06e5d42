#include "tvx/core/utilities/uuid_order.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tvx {
namespace {

using boost::uuids::uuid;

uuid with_bytes(std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes) {
  uuid id{};
  for (const auto& [at, value] : bytes) {
    id.data[at] = value;
  }
  return id;
}

// The words order every pair as the uuid's own comparison does: ties,
// the nil and the all-ones uuid, differences in the first, a middle and the
// last byte, a high bit, and random uuids.
TEST(UuidOrder, WordsCompareAsTheUuid) {
  std::vector<uuid> ids = {
      uuid{},
      with_bytes({{0, 1}}),
      with_bytes({{0, 0x80}}),
      with_bytes({{7, 0xff}}),
      with_bytes({{8, 1}}),
      with_bytes({{15, 1}}),
      with_bytes({{15, 0xff}}),
      with_bytes({{7, 1}, {8, 0xff}}),
      with_bytes({{7, 2}}),
  };
  uuid ones{};
  std::fill(ones.begin(), ones.end(), std::uint8_t{0xff});
  ids.push_back(ones);
  for (int i = 0; i < 40; ++i) {
    ids.push_back(generate_uuid());
  }
  for (const uuid& a : ids) {
    for (const uuid& b : ids) {
      EXPECT_EQ(a < b, uuid_order_words(a) < uuid_order_words(b));
      EXPECT_EQ(a == b, uuid_order_words(a) == uuid_order_words(b));
    }
  }
}

} // namespace
} // namespace tvx
