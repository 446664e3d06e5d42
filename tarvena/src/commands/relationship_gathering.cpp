#include "tvx/app/commands/relationship_gathering.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <optional>
#include <utility>

namespace tvx::app {

namespace {

// What one target's gathering needs besides its lists, kept from target to
// target so that a fill over many targets allocates nothing per target.
struct GatheringScratch {
  std::vector<char> matched;
  std::vector<std::pair<const Activity*, RelationshipType>> seen;
};

// Adds a change, its records made once in their final place.
void add_gathered_change(std::vector<RelationshipChange>& changes, const Relationship* newRelationship,
                         const Relationship* oldRelationship) {
  RelationshipChange& change = changes.emplace_back();
  if (newRelationship) {
    change.newRelationship.emplace(*newRelationship);
  }
  if (oldRelationship) {
    change.oldRelationship.emplace(*oldRelationship);
  }
}

// One target's changes. `predecessors` says on which side of the target the
// wanted activities stand; `current` is the target's relationships on that
// side.
template <typename Entry>
void gather_target_relationships(const Activity& target, std::span<const Entry> wanted, bool predecessors,
                                 const std::vector<Relationship>& current, GatheringScratch& scratch,
                                 std::vector<RelationshipChange>& changes) {
  std::vector<char>& matched = scratch.matched;
  matched.assign(current.size(), 0);
  auto& seen = scratch.seen;
  seen.clear();
  for (const Entry& entry : wanted) {
    const Activity* other = entry.activity;
    if (!other || other == &target) {
      continue;
    }
    const Activity* predecessor = predecessors ? other : &target;
    const Activity* successor = predecessors ? &target : other;
    const RelationshipType type =
        coerce_relationship_type(predecessor->getType(), successor->getType(), entry.type).value_or(entry.type);
    const std::pair<const Activity*, RelationshipType> key{other, type};
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
      continue;
    }
    seen.push_back(key);
    const Relationship wantedRelationship(predecessor, successor, type, entry.lag, false);
    std::size_t found = current.size();
    for (std::size_t i = 0; i < current.size(); ++i) {
      if (!matched[i] && current[i].predecessor() == predecessor && current[i].successor() == successor &&
          current[i].type() == type) {
        found = i;
        break;
      }
    }
    if (found == current.size()) {
      add_gathered_change(changes, &wantedRelationship, nullptr);
      continue;
    }
    matched[found] = 1;
    if (current[found].lag() != entry.lag) {
      add_gathered_change(changes, &wantedRelationship, &current[found]);
    }
  }
  for (std::size_t i = 0; i < current.size(); ++i) {
    if (!matched[i]) {
      add_gathered_change(changes, nullptr, &current[i]);
    }
  }
}

} // namespace

std::vector<RelationshipChange> gather_predecessor_relationships(std::span<Activity* const> targets,
                                                                 std::span<const Predecessor> wanted) {
  // At most every wanted entry and every current link of every target: room
  // for them all at once, so that the large records are never moved.
  std::size_t most = 0;
  for (const Activity* target : targets) {
    if (target && target->getStorepoint()) {
      most += wanted.size() + target->getStorepoint()->predecessorCount(*target);
    }
  }
  std::vector<RelationshipChange> changes;
  changes.reserve(most);
  GatheringScratch scratch;
  for (Activity* target : targets) {
    if (!target || !target->getStorepoint()) {
      continue;
    }
    // Served from the storepoint's reverse-link index.
    gather_target_relationships(*target, wanted, true, target->getStorepoint()->getPredecessors(*target), scratch,
                                changes);
  }
  return changes;
}

std::vector<RelationshipChange> gather_successor_relationships(std::span<Activity* const> targets,
                                                               std::span<const Successor> wanted) {
  std::size_t most = 0;
  for (const Activity* target : targets) {
    if (target) {
      most += wanted.size() + target->successorLinks().size();
    }
  }
  std::vector<RelationshipChange> changes;
  changes.reserve(most);
  GatheringScratch scratch;
  for (Activity* target : targets) {
    if (target) {
      gather_target_relationships(*target, wanted, false, target->getSuccessors(), scratch, changes);
    }
  }
  return changes;
}

} // namespace tvx::app
