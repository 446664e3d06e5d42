#include "tvx/app/commands/relationship_gathering.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <optional>
#include <utility>

namespace tvx::app {

namespace {

// A change by the linked activities: the records, with their ID texts, are
// made once all changes are known, each in its final place.
struct GatheredChange {
  std::optional<Relationship> newRelationship;
  std::optional<Relationship> oldRelationship;
};

std::vector<RelationshipChange> change_records(const std::vector<GatheredChange>& gathered) {
  std::vector<RelationshipChange> changes(gathered.size());
  for (std::size_t i = 0; i < gathered.size(); ++i) {
    if (gathered[i].newRelationship) {
      changes[i].newRelationship.emplace(*gathered[i].newRelationship);
    }
    if (gathered[i].oldRelationship) {
      changes[i].oldRelationship.emplace(*gathered[i].oldRelationship);
    }
  }
  return changes;
}

// One target's changes. `predecessors` says on which side of the target the
// wanted activities stand; `current` is the target's relationships on that
// side.
template <typename Entry>
void gather_target_relationships(const Activity& target, std::span<const Entry> wanted, bool predecessors,
                                 std::vector<Relationship> current, std::vector<GatheredChange>& changes) {
  std::vector<bool> matched(current.size(), false);
  std::vector<std::pair<const Activity*, RelationshipType>> seen;
  seen.reserve(wanted.size());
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
      changes.push_back(GatheredChange{wantedRelationship, std::nullopt});
      continue;
    }
    matched[found] = true;
    if (current[found].lag() != entry.lag) {
      changes.push_back(GatheredChange{wantedRelationship, current[found]});
    }
  }
  for (std::size_t i = 0; i < current.size(); ++i) {
    if (!matched[i]) {
      changes.push_back(GatheredChange{std::nullopt, current[i]});
    }
  }
}

} // namespace

std::vector<RelationshipChange> gather_predecessor_relationships(std::span<Activity* const> targets,
                                                                 std::span<const Predecessor> wanted) {
  std::vector<GatheredChange> changes;
  for (Activity* target : targets) {
    if (!target || !target->getStorepoint()) {
      continue;
    }
    // Served from the storepoint's reverse-link index.
    gather_target_relationships(*target, wanted, true, target->getStorepoint()->getPredecessors(*target), changes);
  }
  return change_records(changes);
}

std::vector<RelationshipChange> gather_successor_relationships(std::span<Activity* const> targets,
                                                               std::span<const Successor> wanted) {
  std::vector<GatheredChange> changes;
  for (Activity* target : targets) {
    if (target) {
      gather_target_relationships(*target, wanted, false, target->getSuccessors(), changes);
    }
  }
  return change_records(changes);
}

} // namespace tvx::app
