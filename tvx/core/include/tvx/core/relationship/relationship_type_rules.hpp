#pragma once

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/relationship/relationship_type.hpp"

#include <cstdint>
#include <optional>

namespace tvx {

// A set of relationship types: bit t is set when type t is in the set
// (SS 1, SF 2, FS 4, FF 8).
using RelationshipTypeSet = std::uint32_t;

inline constexpr RelationshipTypeSet relationship_type_bit(RelationshipType type) {
  const auto value = static_cast<std::uint32_t>(type);
  return value < 32 ? RelationshipTypeSet{1} << value : 0;
}

inline constexpr bool contains(RelationshipTypeSet set, RelationshipType type) {
  return (set & relationship_type_bit(type)) != 0;
}

// The relationship types valid from a predecessor of one type to a successor
// of another. Start-only activities (start milestones and flags) relate
// through their start, finish-only ones through their finish; flags and
// hammocks take no successors. A type outside 0 to 5 gives the empty set.
RelationshipTypeSet valid_relationship_types(ActivityType predecessor, ActivityType successor);

// The wanted type when it is valid for the pair, else the first valid type of
// its fallback order (SS: FS, SF, FF; SF: SS, FF, FS; FS: FF, SS, SF; FF: FS,
// SF, SS). Empty when no type is valid or the wanted type is outside 0 to 3.
std::optional<RelationshipType> coerce_relationship_type(ActivityType predecessor, ActivityType successor,
                                                         RelationshipType wanted);

} // namespace tvx
