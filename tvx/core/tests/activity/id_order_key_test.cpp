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
// bytes, alone, doubled and before 0xFF) and numbers (leading zeros, either
// side of a byte's range, the largest).
std::vector<std::string> random_ids(std::size_t count) {
  const std::vector<std::string> texts = {"A", "AB", "B", "a", "-", std::string("A\0", 2), "ABCDEFG", "ABCDEFGH",
                                          "ABCDEFGHI", "ABCDEFGZ", "\xC3\xA9", "A-B",
                                          "ABCDEFGHIJKLMN", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNA",
                                          "ABCDEFGABCDEFGABCDEFG", "\xFF", std::string("\0\xFF", 2),
                                          std::string("\0\0", 2), std::string("A\0B", 3)};
  const std::vector<std::string> numbers = {"0",   "1",   "01",    "2", "10", "010", "9", "255",
                                            "256", "0256", "65536", "18446744073709551615"};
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

// The activities of the IDs, and their stable natural sort.
struct IdSortCase {
  std::deque<Activity> store;
  std::vector<const Activity*> activities;
  std::vector<const Activity*> expected;

  explicit IdSortCase(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      activities.push_back(&store.emplace_back(id, nullptr));
    }
    expected = activities;
    std::stable_sort(expected.begin(), expected.end(), [](const Activity* a, const Activity* b) {
      return id_fragments_less(a->getIdFragments(), b->getIdFragments());
    });
  }

  // Sorted with ties: the ties are the equivalent neighbours of the order.
  void expectSortedWithTies(const std::string& name) const {
    std::vector<bool> ties;
    EXPECT_EQ(sorted_by_id(activities, &ties), expected) << name;
    ASSERT_EQ(ties.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const bool equivalent =
          i > 0 && !id_fragments_less(expected[i - 1]->getIdFragments(), expected[i]->getIdFragments());
      EXPECT_EQ(ties[i], equivalent) << name << ": \"" << expected[i]->getId() << '"';
    }
  }
};

TEST(IdOrderKey, SortedByIdIsTheStableNaturalSort) {
  const IdSortCase sorted(random_ids(3000));
  EXPECT_EQ(sorted_by_id(sorted.activities), sorted.expected);
  EXPECT_TRUE(sorted_by_id({}).empty());
  sorted.expectSortedWithTies("random IDs");
}

// IDs of the forms large schedules give, sharing long prefixes, in the
// orders lists come in: each sorted as the stable natural sort sorts it,
// with its ties.
TEST(IdOrderKey, SortedByIdOfCommonPrefixesInAnyOrder) {
  std::vector<std::string> replicated;
  for (int copy = 1; copy <= 12; ++copy) {
    for (const char* package : {"PWP02-", "FWP03-", "AWP01-", "PWP10-"}) {
      for (int number = 10; number <= 60; number += 10) {
        replicated.push_back("C" + std::to_string(copy) + "-P1EWCC-" + package + std::to_string(number * 7 % 50));
      }
    }
  }
  std::vector<std::string> in_order = replicated;
  std::sort(in_order.begin(), in_order.end(), [](const std::string& a, const std::string& b) {
    return id_fragments_less(IdFragments::split(a), IdFragments::split(b));
  });
  const std::vector<std::string> reversed(in_order.rbegin(), in_order.rend());
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases{
      {"as written", replicated},
      {"in order", in_order},
      {"reversed", reversed},
      {"one ID repeated", std::vector<std::string>(50, "C1-P1EWCC-PWP02-10")},
      {"one long prefix", {"ABCDEFGHIJKLMNOP-2", "ABCDEFGHIJKLMNOP-1", "ABCDEFGHIJKLMNOP-1", "ABCDEFGHIJKLMNOP-01"}},
      {"zero bytes in long texts",
       {std::string("ABCDEFGHIJ\0K-1", 14), "ABCDEFGHIJ-1", std::string("ABC\0EFGHIJ-1", 13), "ABCDEFGHIJK-1",
        std::string("ABCDEFGHIJ\0-1", 13), std::string("ABCDEFGH\0\xFF-1", 12), "ABCDEFGH-1",
        std::string("ABCDEFG\0" "1", 9), "ABCDEFG1", std::string("ABCDEFGHIJKLMN\0" "1", 16), "ABCDEFGHIJKLMN1"}},
  };
  for (const auto& [name, ids] : cases) {
    IdSortCase(ids).expectSortedWithTies(name);
  }
}

// IDs whose runs part from their fragments: digit runs longer than a number
// (their leading digits join the text before, or lead as a text of their
// own), exactly as long as one, or of zeros; each sorted as the stable
// natural sort sorts it, with its ties.
TEST(IdOrderKey, SortedByIdOfOverLongDigitRuns) {
  const std::string nineteen = "1234567890123456789";
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases{
      {"leading the ID",
       {"9" + nineteen, "1" + nineteen, nineteen, "01" + nineteen, "10" + nineteen + "A", "1" + nineteen + "A",
        "123" + nineteen + "-5", "12" + nineteen + "-5", "1", "A"}},
      {"after a text",
       {"A1" + nineteen, "A" + nineteen, "A0" + nineteen, "A10" + nineteen, "A2" + nineteen, "A11",
        "A1" + nineteen + "B", "AB" + nineteen, "A1" + nineteen + "B7", "A1" + nineteen + "B07", "A-", "A\x01"}},
      {"between texts and numbers",
       {"X-99" + nineteen + "-Y-" + nineteen + "1", "X-98" + nineteen + "-Y-" + nineteen,
        "X-99" + nineteen + "-Y-1" + nineteen, "X-9" + nineteen, std::string("X\0", 2) + "9" + nineteen, "X-"}},
      {"of zeros",
       {std::string(25, '0'), std::string(19, '0'), std::string(20, '0'), "0", "A" + std::string(21, '0'),
        "A" + std::string(20, '0') + "1", "A0", "A"}},
  };
  for (const auto& [name, ids] : cases) {
    IdSortCase(ids).expectSortedWithTies(name);
  }
}

} // namespace
} // namespace tvx
