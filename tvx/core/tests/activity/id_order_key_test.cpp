#include "tvx/core/activity/id_order_key.hpp"

#include "tvx/core/activity/activity.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace tvx {
namespace {

// IDs built from a few texts (empty, short, seven and eight bytes, long ones
// alike in their first seven or fourteen bytes, bytes above 0x7F and zero
// bytes) and numbers (leading zeros, the largest).
std::vector<std::string> random_ids(std::size_t count) {
  const std::vector<std::string> texts = {"A", "AB", "B", "a", "-", std::string("A\0", 2), "ABCDEFG", "ABCDEFGH",
                                          "ABCDEFGHI", "ABCDEFGZ", "\xC3\xA9", "A-B",
                                          "ABCDEFGHIJKLMN", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNA",
                                          "ABCDEFGABCDEFGABCDEFG"};
  const std::vector<std::string> numbers = {"0", "1", "01", "2", "10", "010", "9", "18446744073709551615"};
  std::mt19937 random(17);
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < count; ++i) {
    std::string id;
    const auto parts = random() % 5;
    bool number = random() % 2 == 0;
    for (unsigned p = 0; p < parts; ++p, number = !number) {
      id += number ? numbers[random() % numbers.size()] : texts[random() % texts.size()];
    }
    ids.push_back(id);
  }
  return ids;
}

TEST(IdOrderKey, DifferentKeysOrderAsTheNaturalOrder) {
  const std::vector<std::string> ids = random_ids(400);
  for (const std::string& a : ids) {
    for (const std::string& b : ids) {
      const IdFragments fa = IdFragments::split(a);
      const IdFragments fb = IdFragments::split(b);
      const IdOrderKey ka = IdOrderKey::of(fa);
      const IdOrderKey kb = IdOrderKey::of(fb);
      if (ka < kb) {
        EXPECT_TRUE(id_fragments_less(fa, fb)) << '"' << a << "\" < \"" << b << '"';
      }
      if (!id_fragments_less(fa, fb) && !id_fragments_less(fb, fa)) {
        EXPECT_EQ(ka, kb) << '"' << a << "\" ~ \"" << b << '"';
      }
    }
  }
}

TEST(IdOrderKey, SortedByIdIsTheStableNaturalSort) {
  const std::vector<std::string> ids = random_ids(3000);
  std::deque<Activity> store;
  std::vector<const Activity*> activities;
  for (const std::string& id : ids) {
    activities.push_back(&store.emplace_back(id, nullptr));
  }
  std::vector<const Activity*> expected = activities;
  std::stable_sort(expected.begin(), expected.end(), [](const Activity* a, const Activity* b) {
    return id_fragments_less(a->getIdFragments(), b->getIdFragments());
  });
  EXPECT_EQ(sorted_by_id(activities), expected);
  EXPECT_TRUE(sorted_by_id({}).empty());

  // Ties are the equivalent neighbours of the order.
  std::vector<bool> ties;
  EXPECT_EQ(sorted_by_id(activities, &ties), expected);
  ASSERT_EQ(ties.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const bool equivalent =
        i > 0 && !id_fragments_less(expected[i - 1]->getIdFragments(), expected[i]->getIdFragments());
    EXPECT_EQ(ties[i], equivalent) << '"' << expected[i]->getId() << '"';
  }
}

} // namespace
} // namespace tvx
