#include "tvx/convert/xer/xer_import_maps.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tvx {
namespace {

TEST(XerIdMap, KeepsEveryEntryAcrossGrowthAndOverwrites) {
  XerWbsCodeValues names;
  names.reserve(4);
  // Past the reservation, with negative, zero and clustered ids, and names
  // too long to sit inside a string.
  for (std::int32_t id = -50; id < 1000; ++id) {
    names[id * 16] = {"WBS Level " + std::to_string(id % 7), "a node name too long for the string itself " +
                                                                 std::to_string(id)};
  }
  ASSERT_EQ(names.size(), 1050u);
  for (std::int32_t id = -50; id < 1000; ++id) {
    ASSERT_TRUE(names.contains(id * 16));
    EXPECT_EQ(names.at(id * 16).second, "a node name too long for the string itself " + std::to_string(id));
    EXPECT_EQ(names.find(id * 16), &names.at(id * 16));
  }
  EXPECT_FALSE(names.contains(1));
  EXPECT_EQ(names.find(16 * 1000), nullptr);

  names[0] = {"WBS Level 2", "Other"};
  EXPECT_EQ(names.size(), 1050u);
  EXPECT_EQ(names.at(0), (std::pair<std::string, std::string>{"WBS Level 2", "Other"}));
  // Asking for an entry adds it empty.
  EXPECT_TRUE(names[5].first.empty());
  EXPECT_EQ(names.size(), 1051u);
}

TEST(XerIdMap, AnEmptyMapFindsNothing) {
  const XerWbsCodeValues names;
  EXPECT_TRUE(names.empty());
  EXPECT_FALSE(names.contains(0));
  EXPECT_EQ(names.find(0), nullptr);
  EXPECT_THROW(names.at(0), std::out_of_range);
}

// The chain of parents, nearest first, ends at a root (its own parent), at a
// node the map lacks, or after as many steps as the map has entries.
TEST(XerWbsAncestors, FollowTheParentsToTheRoot) {
  XerWbsParents parents;
  parents[1] = 1;
  parents[2] = 1;
  parents[3] = 2;
  parents[4] = 9;
  parents[5] = 6;
  parents[6] = 5;
  struct Case {
    const char* name;
    std::int32_t node;
    std::vector<std::int32_t> ancestors;
  };
  const Case cases[] = {
      {"a root", 1, {}},
      {"a child of the root", 2, {1}},
      {"a grandchild", 3, {2, 1}},
      {"a parent the map lacks", 4, {9}},
      {"a node the map lacks", 7, {}},
      {"a loop", 5, {6, 5, 6, 5, 6, 5}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(wbs_ancestors(parents, test.node), test.ancestors) << test.name;
  }
}

} // namespace
} // namespace tvx
