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

// A uuid whose leading word is `high` and trailing word `low`, both as the
// order reads them.
uuid from_words(std::uint64_t high, std::uint64_t low) {
  uuid id{};
  for (int i = 0; i < 8; ++i) {
    id.data[i] = static_cast<std::uint8_t>(high >> (56 - 8 * i));
    id.data[8 + i] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
  }
  return id;
}

struct SortCase {
  const char* name;
  std::vector<uuid> ids;
};

std::vector<SortCase> sort_cases() {
  std::vector<SortCase> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"one", {generate_uuid()}});
  std::vector<uuid> few;
  for (int i = 0; i < 200; ++i) {
    few.push_back(generate_uuid());
  }
  cases.push_back({"fewer than bucketed", few});
  std::vector<uuid> many;
  for (int i = 0; i < 5000; ++i) {
    many.push_back(generate_uuid());
  }
  cases.push_back({"random", many});
  std::vector<uuid> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  cases.push_back({"already sorted", sorted});
  std::reverse(sorted.begin(), sorted.end());
  cases.push_back({"reversed", sorted});
  // All in one bucket: the leading bits never differ.
  std::vector<uuid> one_bucket;
  for (std::uint64_t i = 0; i < 3000; ++i) {
    one_bucket.push_back(from_words(0x1234, (i * 7919) % 3001));
  }
  cases.push_back({"one leading word", one_bucket});
  // Buckets of a few to many, the extremes of the leading bits, and a
  // difference only in the last byte.
  std::vector<uuid> clustered;
  for (std::uint64_t i = 0; i < 2000; ++i) {
    const std::uint64_t high = (i % 5 == 0) ? ~std::uint64_t{0} - (i % 3) : ((i % 40) << 50) | (i % 17);
    clustered.push_back(from_words(high, 1000 - i % 900));
  }
  clustered.push_back(uuid{});
  clustered.push_back(from_words(0, 1));
  clustered.push_back(from_words(~std::uint64_t{0}, ~std::uint64_t{0}));
  cases.push_back({"clustered, with ties", clustered});
  // Few uuids, each many times: equal ones must keep their order, in a
  // bucket sorted by insertion, in one sorted whole and below bucketing.
  std::vector<uuid> distinct;
  for (int i = 0; i < 40; ++i) {
    distinct.push_back(generate_uuid());
  }
  std::vector<uuid> repeated;
  for (std::size_t i = 0; i < 3000; ++i) {
    repeated.push_back(distinct[(i * 13) % distinct.size()]);
  }
  cases.push_back({"few uuids many times", repeated});
  std::vector<uuid> twice;
  for (int i = 0; i < 300; ++i) {
    twice.push_back(i % 2 == 0 ? generate_uuid() : twice.back());
  }
  std::rotate(twice.begin(), twice.begin() + 151, twice.end());
  cases.push_back({"each uuid twice", twice});
  std::vector<uuid> one_repeated(400, distinct[0]);
  cases.push_back({"one uuid only", one_repeated});
  cases.push_back({"few uuids, fewer than bucketed", std::vector<uuid>(repeated.begin(), repeated.begin() + 150)});
  return cases;
}

// The bucketed sort gives the order of a stable sort by the uuid, items
// moving with their uuids and equal uuids keeping their order.
TEST(UuidOrder, SortByUuidOrderAsAStableSort) {
  for (const SortCase& test : sort_cases()) {
    SCOPED_TRACE(test.name);
    std::vector<std::pair<uuid, std::uint32_t>> items;
    for (std::size_t i = 0; i < test.ids.size(); ++i) {
      items.emplace_back(test.ids[i], static_cast<std::uint32_t>(i));
    }
    std::vector<std::pair<uuid, std::uint32_t>> expected = items;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    sort_by_uuid_order(items, [](const auto& item) -> const uuid& { return item.first; });
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i], expected[i]) << i;
      EXPECT_EQ(test.ids[items[i].second], items[i].first) << i;
    }
    std::vector<std::uint32_t> places;
    for (const auto& item : items) {
      places.push_back(item.second);
    }
    std::sort(places.begin(), places.end());
    for (std::size_t i = 0; i < places.size(); ++i) {
      EXPECT_EQ(places[i], i);
    }
  }
}

} // namespace
} // namespace tvx
