/*
 * Checks which relationship types two activity types allow between them, and which type takes the
 * place of one that is not allowed. The first test compares the full six by six table as bit sets;
 * the second starts from a wanted type and expects the substitute, or nothing where the pair
 * allows no type at all.
 */
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <array>

namespace tvx {
namespace {

using tvx::testing::SS;
using tvx::testing::SF;
using tvx::testing::FS;
using tvx::testing::FF;

TEST(RelationshipTypeRules, ValidTypesTable) {
  // Rows: predecessor; columns: successor (Task, Start Milestone, Finish
  // Milestone, Start Flag, Finish Flag, Hammock); bits SS 1, SF 2, FS 4, FF 8.
  constexpr std::array<std::array<RelationshipTypeSet, 6>, 6> expected{{
      {15, 1 | 4, 2 | 8, 1 | 4, 2 | 8, 15},
      {1 | 2, 1, 2, 1, 2, 1 | 2},
      {4 | 8, 4, 8, 4, 8, 4 | 8},
      {0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0},
  }};
  for (int p = 0; p < 6; ++p) {
    for (int s = 0; s < 6; ++s) {
      EXPECT_EQ(valid_relationship_types(static_cast<ActivityType>(p), static_cast<ActivityType>(s)),
                expected[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)])
          << p << " -> " << s;
    }
  }
  // Values just outside the six activity types, on either side of the relationship, give the empty
  // set.
  EXPECT_EQ(valid_relationship_types(static_cast<ActivityType>(6), ActivityType::Task), 0u);
  EXPECT_EQ(valid_relationship_types(ActivityType::Task, static_cast<ActivityType>(-1)), 0u);
}

TEST(RelationshipTypeRules, CoercionFallsBackInOrder) {
  struct Case {
    ActivityType predecessor;
    ActivityType successor;
    RelationshipType wanted;
    std::optional<RelationshipType> result;
  };
  // A substitute keeps one end of the wanted type where it can. Task to Finish Milestone allows SF
  // and FF, so a wanted FS becomes FF and keeps the predecessor's finish. Between two Start
  // Milestones SS alone is left, so FF changes both ends. The wanted value 4 is no type and gives
  // nothing, although two tasks allow all four.
  const Case cases[] = {
      {ActivityType::Task, ActivityType::FinishMilestone, FS, FF},
      {ActivityType::FinishMilestone, ActivityType::Task, SS, FS},
      {ActivityType::StartMilestone, ActivityType::StartMilestone, FF, SS},
      {ActivityType::Task, ActivityType::StartMilestone, SF, SS},
      {ActivityType::Task, ActivityType::Hammock, SF, SF},
      {ActivityType::Task, ActivityType::Hammock, FF, FF},
      {ActivityType::StartFlag, ActivityType::Task, FS, std::nullopt},
      {ActivityType::FinishFlag, ActivityType::Task, FS, std::nullopt},
      {ActivityType::StartMilestone, ActivityType::Task, FF, SF},
      {ActivityType::Task, ActivityType::Task, static_cast<RelationshipType>(4), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(coerce_relationship_type(c.predecessor, c.successor, c.wanted), c.result)
        << activity_type_name(c.predecessor) << " -> " << activity_type_name(c.successor) << " "
        << relationship_type_code(c.wanted);
  }
}

} // namespace
} // namespace tvx
