#include "tvx/ui/wx/dialogs/renumber_ids.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

using tvx::testing::uuid_ending;

std::vector<boost::uuids::uuid> renumber_listed(std::size_t count) {
  std::vector<boost::uuids::uuid> listed;
  for (std::size_t i = 0; i < count; ++i) {
    listed.push_back(uuid_ending(static_cast<unsigned char>(i + 1)));
  }
  return listed;
}

std::vector<std::string> renumbered(std::size_t count, const IdTextSet& inUse, const char* base,
                                    std::uint32_t increment) {
  const std::vector<boost::uuids::uuid> listed = renumber_listed(count);
  NewIdMap map;
  EXPECT_TRUE(compute_new_ids(listed, inUse, base, increment, map)) << base;
  std::vector<std::string> ids;
  for (const auto& uuid : listed) {
    ids.push_back(map.at(uuid));
  }
  return ids;
}

TEST(RenumberIdsTest, NextMultiplesOfTheIncrementSkippingIdsInUse) {
  struct Case {
    const char* base;
    std::uint32_t increment;
    IdTextSet inUse;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"A1005", 10, {}, {"A1005", "A1010", "A1020"}},
      {"A0010", 10, {}, {"A0010", "A0020", "A0030"}},
      {"A0980", 10, {}, {"A0980", "A0990", "A1000"}},
      {"10-20", 10, {}, {"10-20", "10-30", "10-40"}},
      {"10", 10, {"30"}, {"10", "20", "40"}},
      {"A", 10, {}, {"A10", "A20", "A30"}},
      {"", 10, {}, {"10", "20", "30"}},
      {"B007", 5, {}, {"B007", "B010", "B015"}},
      {"X9", 1, {}, {"X9", "X10", "X11"}},
      {"100", 25, {}, {"100", "125", "150"}},
      // IDs are compared byte for byte: a10 is not A10.
      {"A10", 10, {"a10", "A20"}, {"A10", "A30", "A40"}},
      // An ID in use clashes only as the very text: other padding, other
      // text around the number or another case is free.
      {"B007", 1, {"B008", "B0009", "b010", "B010x", "xB011"}, {"B007", "B009", "B010", "B011"}},
      {"A10", 10, {"A020", "A30"}, {"A10", "A20", "A40"}},
      // A number longer than 19 digits keeps its first digits as text.
      {"12345678901234567890", 10, {"12345678901234567900"}, {"12345678901234567890", "12345678901234567910"}},
      // Past the largest 19-digit number the IDs grow a digit, never repeat.
      {"9999999999999999995", 5, {}, {"9999999999999999995", "10000000000000000000"}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(renumbered(test.ids.size(), test.inUse, test.base, test.increment), test.ids) << test.base;
  }
}

TEST(RenumberIdsTest, AMapOfOtherActivitiesIsReplaced) {
  NewIdMap map{{uuid_ending(200), "old"}, {uuid_ending(201), "old"}};
  ASSERT_TRUE(compute_new_ids(renumber_listed(2), {}, "A", 10, map));
  EXPECT_EQ(map, (NewIdMap{{uuid_ending(1), "A10"}, {uuid_ending(2), "A20"}}));
  ASSERT_TRUE(compute_new_ids(renumber_listed(2), {}, "B5", 5, map));
  EXPECT_EQ(map, (NewIdMap{{uuid_ending(1), "B5"}, {uuid_ending(2), "B10"}}));
}

TEST(RenumberIdsTest, AnEmptyListGetsNoIds) {
  NewIdMap map{{uuid_ending(9), "old"}};
  EXPECT_TRUE(compute_new_ids({}, {}, "A", 10, map));
  EXPECT_TRUE(map.empty());
}

TEST(RenumberIdsTest, IdsInUseAreThoseOfUnlistedActivities) {
  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  const Activity* a = storepoint.createActivity(Activity("A10", &storepoint));
  storepoint.createActivity(Activity("A20", &storepoint));
  tvx::testing::LogCapture log;
  const IdTextSet inUse = ids_in_use(storepoint, {a->getUuid(), uuid_ending(200)});
  EXPECT_EQ(inUse, (IdTextSet{"A20"}));
  EXPECT_FALSE(log.texts(LogLevel::warning).empty());
  // Two listed activities may take each other's IDs; unlisted ones are skipped.
  EXPECT_EQ(renumbered(2, inUse, "A10", 10), (std::vector<std::string>{"A10", "A30"}));
}

} // namespace
} // namespace tvx::ui::wx
