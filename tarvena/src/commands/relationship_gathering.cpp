#include "tvx/app/commands/relationship_gathering.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tvx::app {

namespace {

// What one target's gathering needs besides its lists, kept from target to
// target so that matching over many targets allocates nothing per target.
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
                                 std::span<const Relationship> current, GatheringScratch& scratch,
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

// Every target's current relationships on the wanted side, one target's
// after another, and where each target's end.
struct GatheredCurrent {
  std::vector<Relationship> relationships;
  std::vector<std::size_t> ends;
};

// The changes of every target: room is made for the most there can be (every
// wanted entry and every current relationship of every target) before the
// first, so that the large records are never moved.
template <typename Entry>
std::vector<RelationshipChange> gather_relationships(std::span<Activity* const> targets,
                                                     std::span<const Entry> wanted, bool predecessors,
                                                     const GatheredCurrent& current) {
  std::vector<RelationshipChange> changes;
  changes.reserve(current.relationships.size() + current.ends.size() * wanted.size());
  GatheringScratch scratch;
  std::size_t begin = 0;
  std::size_t next = 0;
  for (Activity* target : targets) {
    if (!target || (predecessors && !target->getStorepoint())) {
      continue;
    }
    const std::size_t end = current.ends[next++];
    gather_target_relationships(*target, wanted, predecessors,
                                std::span<const Relationship>(current.relationships).subspan(begin, end - begin),
                                scratch, changes);
    begin = end;
  }
  return changes;
}

void add_current_relationships(GatheredCurrent& current, const std::vector<Relationship>& relationships) {
  current.relationships.insert(current.relationships.end(), relationships.begin(), relationships.end());
  current.ends.push_back(current.relationships.size());
}

} // namespace

std::vector<RelationshipChange> gather_predecessor_relationships(std::span<Activity* const> targets,
                                                                 std::span<const Predecessor> wanted) {
  GatheredCurrent current;
  for (const Activity* target : targets) {
    if (target && target->getStorepoint()) {
      // Served from the storepoint's reverse-link index.
      add_current_relationships(current, target->getStorepoint()->getPredecessors(*target));
    }
  }
  return gather_relationships(targets, wanted, true, current);
}

std::vector<RelationshipChange> gather_successor_relationships(std::span<Activity* const> targets,
                                                               std::span<const Successor> wanted) {
  GatheredCurrent current;
  for (const Activity* target : targets) {
    if (target) {
      add_current_relationships(current, target->getSuccessors());
    }
  }
  return gather_relationships(targets, wanted, false, current);
}

} // namespace tvx::app
