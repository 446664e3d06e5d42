#pragma once

// The storepoint's retained logic: the relationships its last marking
// derived, and for each real relationship the derived ones it took part in
// (as the first or the last link of the bridged chain), so that removing a
// link drops exactly what it gave rise to. Private to the storepoint.

#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/relationship/retained_logic_set.hpp"

#include <span>
#include <unordered_map>

namespace tvx {

class Activity;

class RetainedLogic {
public:
  // Which parts a removal of the links of some activities prunes.
  struct Prune {
    bool derivedStarting = false;
    bool derivedEnding = false;
    bool keysStarting = false;
    bool keysEnding = false;
  };

  const RetainedLogicSet& relationships() const { return relationships_; }

  // Keeps the bridge derived through the chain from first to last; nothing
  // when an equal bridge is held.
  void add(const Relationship& bridge, const Relationship& first, const Relationship& last);
  // The bridges derived through the relationship; empty when none.
  const RelationshipSet& derivedFrom(const Relationship& relationship) const;
  // Forgets what the relationship gave rise to (its link is gone).
  // Mostly nothing is held: a batch of link deletions then hashes nothing.
  void forgetLink(const Relationship& relationship) {
    if (!derivedFrom_.empty()) {
      derivedFrom_.erase(relationship);
    }
  }
  // Drops every bridge from or to the activities, and the parts of the
  // derivation map the removal asks for.
  void prune(std::span<const Activity* const> activities, Prune prune);
  void clear();

private:
  RetainedLogicSet relationships_;
  std::unordered_map<Relationship, RelationshipSet, RelationshipHash> derivedFrom_;
};

} // namespace tvx
