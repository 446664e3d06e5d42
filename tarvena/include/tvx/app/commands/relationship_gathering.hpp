#pragma once

// The changes that turn each target activity's predecessor (successor) list
// into a wanted list: additions and lag changes first, then removals, target
// after target. A changed type is a removal plus an addition.

#include "tvx/app/commands/relationship_records.hpp"

#include "tvx/core/relationship/link.hpp"

#include <span>
#include <vector>

namespace tvx::app {

// Entries naming the target itself are skipped; each wanted type is first
// coerced to what the two activity types allow; an entry whose activity and
// coerced type already appeared for the target is dropped (the first wins).
std::vector<RelationshipChange> gather_predecessor_relationships(std::span<Activity* const> targets,
                                                                 std::span<const Predecessor> wanted);
std::vector<RelationshipChange> gather_successor_relationships(std::span<Activity* const> targets,
                                                               std::span<const Successor> wanted);

} // namespace tvx::app
