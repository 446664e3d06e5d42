/*
 * Checks OpenAddressingTable with both ways of telling a used slot from an empty one: separate
 * flags, or a mapped value set aside to mean empty. emplace and find answer with a slot index,
 * through which slot() gives the entry, and find answers slotCount() for an absent key. Hashes
 * that collide on purpose put many entries into one run, where an erase that shifted wrongly would
 * leave later keys unfindable.
 */
#include "tvx/core/utilities/open_addressing_table.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>

namespace tvx {
namespace open_addressing_table_test {

// Every key hashes alike, so all entries share one run of slots and each
// erase has to shift the rest of the run back.
struct SameHash {
  std::size_t operator()(int) const { return 7; }
  std::size_t operator()(std::string_view) const { return 7; }
};

// Hashes only the first letter: runs of colliding keys among others.
struct FirstLetterHash {
  // front() is undefined on an empty text, so that case gets a hash of its own.
  std::size_t operator()(std::string_view text) const { return text.empty() ? 0 : text.front(); }
};

// Marks an empty slot in the EmptyMappedValue tables, so it must not be stored as a real value;
// the tests store 0 and above only.
constexpr std::int32_t empty_value = -1;

// Random adds and erases, through growth, against std::map; the table holds
// exactly the model's entries at the end.
template <class Table>
void check_against_model(unsigned seed, int keys) {
  Table table;
  std::map<int, std::int32_t> model;
  std::mt19937 random(seed);
  for (int step = 0; step < 3000; ++step) {
    const int key = static_cast<int>(random() % static_cast<unsigned>(keys));
    const auto value = static_cast<std::int32_t>(random() % 1000);
    if (random() % 3 == 0) {
      // The table's erase returns a bool and std::map's the number erased, 0 or 1, hence the
      // comparison with 1.
      ASSERT_EQ(table.erase(key), model.erase(key) == 1) << step;
    } else {
      // Like try_emplace, emplace keeps the value of a present key and answers with that key's
      // slot. The index is used at once, as later growth or erases can move entries.
      const auto [slot, added] = table.emplace(key, value);
      const auto [entry, modelAdded] = model.try_emplace(key, value);
      ASSERT_EQ(added, modelAdded) << step;
      ASSERT_EQ(table.slot(slot).second, entry->second) << step;
    }
  }
  ASSERT_EQ(table.size(), model.size());
  // Counts the slots marked as used one by one: a mark left behind when an erase shifts entries
  // would make this differ from size().
  std::size_t used = 0;
  for (std::size_t i = 0; i < table.slotCount(); ++i) {
    used += table.used(i) ? 1 : 0;
  }
  EXPECT_EQ(used, model.size());
  // Tries every key that could have been drawn, so absent ones are looked up as well, and their
  // search has to end without a match.
  for (int key = 0; key < keys; ++key) {
    const std::size_t found = table.find(key);
    const auto expected = model.find(key);
    if (expected == model.end()) {
      EXPECT_EQ(found, table.slotCount()) << key;
    } else {
      ASSERT_NE(found, table.slotCount()) << key;
      EXPECT_EQ(table.slot(found).second, expected->second) << key;
    }
  }
}

TEST(OpenAddressingTableTest, CollidingKeysStayFindableThroughErasesWithEitherMarker) {
  check_against_model<OpenAddressingTable<int, std::int32_t, SameHash, UsedSlotFlags>>(1, 40);
  check_against_model<OpenAddressingTable<int, std::int32_t, SameHash,
                                          EmptyMappedValue<std::int32_t, empty_value>>>(2, 40);
}

TEST(OpenAddressingTableTest, TextKeysAreProbedAndErasedByStringView) {
  OpenAddressingTable<std::string, std::int32_t, FirstLetterHash,
                      EmptyMappedValue<std::int32_t, empty_value>>
      table;
  // The first letters make one run of four words, one of two and a single one.
  const std::string_view words[] = {"alpha", "apple", "avocado", "beta", "banana", "gamma", "anchor"};
  for (std::int32_t i = 0; i < 7; ++i) {
    EXPECT_TRUE(table.emplace(std::string(words[i]), i).second);
  }
  // The refused 99 must not replace apple's value; the loop below still expects 1.
  EXPECT_FALSE(table.emplace(std::string("apple"), 99).second);
  EXPECT_TRUE(table.erase(std::string_view("alpha")));
  EXPECT_FALSE(table.erase(std::string_view("alpha")));
  // Never added, but it hashes like the other words in a, so the search has to compare keys and
  // not just hashes.
  EXPECT_FALSE(table.erase(std::string_view("almond")));
  EXPECT_EQ(table.size(), 6u);
  // Starts at 1 because alpha, number 0, was erased; the words that shared its hash must still be
  // found.
  for (std::int32_t i = 1; i < 7; ++i) {
    const std::size_t found = table.find(words[i]);
    ASSERT_NE(found, table.slotCount()) << words[i];
    EXPECT_EQ(table.slot(found).second, i) << words[i];
  }
  table.clear();
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(table.find(std::string_view("apple")), table.slotCount());
}

// A prefetch is only a hint: on a table never filled, a cleared one, or for
// present and absent keys, it leaves every answer as it was.
TEST(OpenAddressingTableTest, PrefetchingAKeyChangesNothing) {
  using Table = OpenAddressingTable<int, std::int32_t, std::hash<int>, UsedSlotFlags>;
  struct Case {
    const char* name;
    int entries;
    bool cleared;
  };
  const Case cases[] = {{"never filled", 0, false}, {"one entry", 1, false}, {"grown", 100, false},
                        {"cleared", 100, true}};
  for (const Case& c : cases) {
    Table table;
    for (int key = 0; key < c.entries; ++key) {
      table.emplace(key, key * 2);
    }
    if (c.cleared) {
      table.clear();
    }
    const std::size_t expected = c.cleared ? 0u : static_cast<std::size_t>(c.entries);
    // Five keys on either side of the stored range are absent. With no entries the loop still runs
    // from -5 to 4, so an unfilled table gets prefetches too, and a cleared one is asked for each
    // key it used to hold.
    for (int key = -5; key < c.entries + 5; ++key) {
      table.prefetch(key);
      const std::size_t found = table.find(key);
      if (key >= 0 && key < c.entries && !c.cleared) {
        ASSERT_NE(found, table.slotCount()) << c.name << " " << key;
        EXPECT_EQ(table.slot(found).second, key * 2) << c.name << " " << key;
      } else {
        EXPECT_EQ(found, table.slotCount()) << c.name << " " << key;
      }
    }
    EXPECT_EQ(table.size(), expected) << c.name;
  }
}

} // namespace open_addressing_table_test
} // namespace tvx
