#include "tvx/core/activity_data/activity_data_tag.hpp"

#include <boost/uuid/uuid_generators.hpp>
#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(ActivityDataTarget, NamesKeysAndKindsByNumber) {
  struct Case {
    int number;
    std::string_view name;
    std::string_view key;
    int kind;
  };
  const Case cases[] = {
      {0, "Uuid", "UUID", 4},          {1, "Id", "Id", 3},
      {2, "Constraint Type", "Constraint Type", 12},
      {11, "Current Period", "Current Period", 6},
      {41, "Current Start Calendar Ordinal", "Current Start Calendar Ordinal", 8},
      {49, "Current Start Working Ordinal", "Current Start Working Ordinal", 9},
      {64, "Resources", "Resources", 26}, {77, "At Completion Percent Complete", "At Completion Percent Complete", 10},
      {80, "Predecessors", "Predecessors", 23}, {82, "Deep Predecessors", "Deep Predecessors", 22},
      {87, "Topological Index", "Topological Index", 1}, {88, "Storepoint", "Storepoint", 17},
  };
  for (const Case& c : cases) {
    const auto target = static_cast<ActivityDataTarget>(c.number);
    EXPECT_EQ(activity_data_target_name(target), c.name) << c.number;
    EXPECT_EQ(activity_data_target_key(target), c.key) << c.number;
    EXPECT_EQ(activity_data_target_kind(target), c.kind) << c.number;
    EXPECT_EQ(activity_data_target_from_key(c.key), target) << c.number;
  }
}

TEST(ActivityDataTarget, EveryKeyReadsBackAndOutOfRangeHasNone) {
  for (int number = 0; number < activity_data_target_count; ++number) {
    const auto target = static_cast<ActivityDataTarget>(number);
    EXPECT_FALSE(activity_data_target_name(target).empty());
    EXPECT_EQ(activity_data_target_from_key(activity_data_target_key(target)), target);
  }
  for (int number : {-1, 89, 1000}) {
    const auto target = static_cast<ActivityDataTarget>(number);
    EXPECT_EQ(activity_data_target_name(target), "");
    EXPECT_EQ(activity_data_target_kind(target), -1);
  }
  EXPECT_EQ(activity_data_target_from_key("Uuid"), std::nullopt);
}

TEST(ResourceAssignmentDataTarget, KeysAndKinds) {
  EXPECT_EQ(resource_assignment_data_target_key(ResourceAssignmentDataTarget::DailyUnits), "Daily Units");
  EXPECT_EQ(resource_assignment_data_target_kind(ResourceAssignmentDataTarget::AccrueAt), 15);
  EXPECT_EQ(resource_assignment_data_target_kind(ResourceAssignmentDataTarget::DailyCost), 11);
  EXPECT_EQ(resource_assignment_data_target_kind(ResourceAssignmentDataTarget::AccrueFinish), 5);
  EXPECT_EQ(resource_assignment_data_target_from_key("Remaining Cost"), ResourceAssignmentDataTarget::RemainingCost);
  EXPECT_EQ(resource_assignment_data_target_key(static_cast<ResourceAssignmentDataTarget>(13)), "");
}

TEST(ActivityDataTag, TagsCompareByContent) {
  boost::uuids::random_generator generate;
  const auto code = generate();
  EXPECT_EQ(ActivityDataTag{CodeAssignmentTag{code}}, ActivityDataTag{CodeAssignmentTag{code}});
  EXPECT_NE(ActivityDataTag{CodeAssignmentTag{code}}, ActivityDataTag{UserDefinedFieldTag{code}});
  EXPECT_EQ(ActivityDataTag{ActivityDataTarget::Id}, ActivityDataTag{ActivityDataTarget::Id});
}

} // namespace
} // namespace tvx
