/*
 * Runs FlatHashMap and std::map through the same random operations and compares what they hold,
 * once with a hash that makes all keys collide. Missing keys, equality, iteration and clearing are
 * then checked on small maps.
 */
#include "tvx/core/utilities/flat_hash_map.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <stdexcept>

namespace tvx {
namespace flat_hash_map_test {

// Keys that all hash alike, so every entry lands in one run of slots and
// erasing has to shift the run back.
struct CollidingHash {
  std::size_t operator()(int) const { return 7; }
};

using IntMap = FlatHashMap<int, std::int32_t>;

// The map holds exactly the model's entries.
template <class Map>
void expect_same_entries(const Map& map, const std::map<int, std::int32_t>& model) {
  ASSERT_EQ(map.size(), model.size());
  // Counts what iteration really yields, since size() could be right while the walk skips or
  // repeats entries.
  std::size_t visited = 0;
  for (const auto& [key, value] : map) {
    ++visited;
    const auto expected = model.find(key);
    ASSERT_NE(expected, model.end()) << key;
    EXPECT_EQ(value, expected->second) << key;
  }
  EXPECT_EQ(visited, model.size());
  // Lookup takes another path than iteration: an entry can be visited and still not be found by
  // its key.
  for (const auto& [key, value] : model) {
    ASSERT_TRUE(map.contains(key)) << key;
    EXPECT_EQ(map.at(key), value);
  }
}

// Random inserts, overwrites and erases, through growth, against std::map.
template <class Map>
void check_against_model(unsigned seed, int keys) {
  Map map;
  std::map<int, std::int32_t> model;
  // A fixed seed gives the same steps on each run, so a failure can be repeated.
  std::mt19937 random(seed);
  for (int step = 0; step < 4000; ++step) {
    const int key = static_cast<int>(random() % static_cast<unsigned>(keys));
    const auto value = static_cast<std::int32_t>(random() % 1000);
    switch (random() % 4) {
    case 0:
      map[key] = value;
      model[key] = value;
      break;
    case 1:
      map.insert_or_assign(key, value);
      model.insert_or_assign(key, value);
      break;
    case 2:
      // try_emplace must leave a present key's value alone, unlike the two cases above; an
      // overwrite would show in the final comparison.
      EXPECT_EQ(map.try_emplace(key, value).second, model.try_emplace(key, value).second);
      break;
    default:
      EXPECT_EQ(map.erase(key), model.erase(key));
      break;
    }
  }
  expect_same_entries(map, model);
}

TEST(FlatHashMapTest, AgreesWithAnOrderedMapThroughInsertsAndErases) {
  // With 50 keys each is drawn about 80 times, so most steps meet a present or just erased key;
  // 5000 keys make the map grow large instead.
  check_against_model<IntMap>(1, 50);
  check_against_model<IntMap>(2, 5000);
}

TEST(FlatHashMapTest, ErasingFromOneLongRunKeepsTheOthersFindable) {
  check_against_model<FlatHashMap<int, std::int32_t, CollidingHash>>(3, 40);
}

TEST(FlatHashMapTest, AnswersForMissingKeysAndComparesWithoutRegardToOrder) {
  IntMap empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.find(1), empty.end());
  EXPECT_EQ(empty.erase(1), 0u);
  EXPECT_THROW((void)empty.at(1), std::out_of_range);

  IntMap forwards{{1, 10}, {2, 20}, {3, 30}};
  IntMap backwards;
  // The reserve and the reversed inserts give the two maps different histories, so equality must
  // depend on the entries alone.
  backwards.reserve(100);
  backwards[3] = 30;
  backwards[2] = 20;
  backwards[1] = 10;
  EXPECT_EQ(forwards, backwards);
  // First the sizes agree and one value differs, then, after the erase, a key is missing.
  backwards[2] = 21;
  EXPECT_FALSE(forwards == backwards);
  backwards.erase(2);
  EXPECT_FALSE(forwards == backwards);

  // Values change in place through iteration.
  for (auto& [key, value] : forwards) {
    value += key;
  }
  EXPECT_EQ(forwards.at(3), 33);
  forwards.clear();
  EXPECT_TRUE(forwards.empty());
  EXPECT_EQ(forwards.begin(), forwards.end());
}

} // namespace flat_hash_map_test
} // namespace tvx
