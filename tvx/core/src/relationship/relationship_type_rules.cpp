/*
 * Decides which relationship types may join two kinds of activity, and replaces one that may not.
 * One table gives the allowed types as a bit set for each pair of kinds; a second ranks
 * substitutes, which coerce_relationship_type walks until it meets an allowed one. Both are
 * indexed by enumerator values and must keep that order.
 */
#include "tvx/core/relationship/relationship_type_rules.hpp"

#include <array>

namespace tvx {

namespace {

constexpr RelationshipTypeSet SS = relationship_type_bit(RelationshipType::StartToStart);
constexpr RelationshipTypeSet SF = relationship_type_bit(RelationshipType::StartToFinish);
constexpr RelationshipTypeSet FS = relationship_type_bit(RelationshipType::FinishToStart);
constexpr RelationshipTypeSet FF = relationship_type_bit(RelationshipType::FinishToFinish);
constexpr RelationshipTypeSet all_types = SS | SF | FS | FF;

// Rows: predecessor type; columns: successor type (Task, Start Milestone,
// Finish Milestone, Start Flag, Finish Flag, Hammock).
constexpr std::array<std::array<RelationshipTypeSet, activity_type_count>, activity_type_count> valid_types{{
    {all_types, SS | FS, SF | FF, SS | FS, SF | FF, all_types},
    {SS | SF, SS, SF, SS, SF, SS | SF},
    {FS | FF, FS, FF, FS, FF, FS | FF},
    {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},
}};

// Each row belongs to a wanted type and lists the other three, preferred first. Task to Finish
// Milestone allows SF and FF, so a wanted FS becomes FF at once; Start Milestone to Task allows SS
// and SF, so FS passes over FF and becomes SS.
constexpr std::array<std::array<RelationshipType, 3>, relationship_type_count> fallback_order{{
    {RelationshipType::FinishToStart, RelationshipType::StartToFinish, RelationshipType::FinishToFinish},
    {RelationshipType::StartToStart, RelationshipType::FinishToFinish, RelationshipType::FinishToStart},
    {RelationshipType::FinishToFinish, RelationshipType::StartToStart, RelationshipType::StartToFinish},
    {RelationshipType::FinishToStart, RelationshipType::StartToFinish, RelationshipType::StartToStart},
}};

bool in_range(ActivityType type) {
  const auto value = static_cast<std::int32_t>(type);
  return value >= 0 && value < activity_type_count;
}

} // namespace

RelationshipTypeSet valid_relationship_types(ActivityType predecessor, ActivityType successor) {
  // Both values index the table directly, so they are checked first. The empty set also results
  // for pairs that allow no type, such as those with a hammock as predecessor.
  if (!in_range(predecessor) || !in_range(successor)) {
    return 0;
  }
  return valid_types[static_cast<std::size_t>(predecessor)][static_cast<std::size_t>(successor)];
}

std::optional<RelationshipType> coerce_relationship_type(ActivityType predecessor, ActivityType successor,
                                                         RelationshipType wanted) {
  const RelationshipTypeSet allowed = valid_relationship_types(predecessor, successor);
  if (allowed == 0) {
    return std::nullopt;
  }
  const auto wanted_value = static_cast<std::size_t>(wanted);
  if (wanted_value >= fallback_order.size()) {
    return std::nullopt;
  }
  if (contains(allowed, wanted)) {
    return wanted;
  }
  for (RelationshipType candidate : fallback_order[wanted_value]) {
    if (contains(allowed, candidate)) {
      return candidate;
    }
  }
  return std::nullopt;
}

} // namespace tvx
