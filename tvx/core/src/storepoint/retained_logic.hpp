#pragma once

// The storepoint's retained logic: the relationships its last marking
// derived, and for each real relationship the derived ones it took part in
// (as the first or the last link of the bridged chain), so that removing a
// link drops exactly what it gave rise to. Private to the storepoint.
// Every reschedule marks anew, so a marking only appends: the derivations
// are looked up by relationship through an index built when first asked
// for after a change.

#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/relationship/relationship_key.hpp"
#include "tvx/core/relationship/retained_logic_set.hpp"
#include "tvx/core/utilities/open_addressing_table.hpp"

#include <cstdint>
#include <limits>
#include <mutex>
#include <span>
#include <vector>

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

  RetainedLogic() = default;
  RetainedLogic(const RetainedLogic& other) : relationships_(other.relationships_), derivations_(other.derivations_) {}
  RetainedLogic& operator=(const RetainedLogic& other) {
    if (this != &other) {
      relationships_ = other.relationships_;
      derivations_ = other.derivations_;
      indexed_ = false;
    }
    return *this;
  }

  const RetainedLogicSet& relationships() const { return relationships_; }

  // Keeps the bridge derived through the chain from first to last; nothing
  // when an equal bridge is held. Bridges come grouped by their start, as a
  // marking derives them.
  void add(const Relationship& bridge, const Relationship& first, const Relationship& last);
  // The bridges derived through the relationship, in the order derived;
  // empty when none.
  std::vector<Relationship> derivedFrom(const Relationship& relationship) const;
  // Forgets what the relationship gave rise to (its link is gone).
  // Mostly nothing is held: a batch of link deletions then hashes nothing.
  void forgetLink(const Relationship& relationship);
  // Drops every bridge from or to the activities, and the parts of the
  // derivation map the removal asks for.
  void prune(std::span<const Activity* const> activities, Prune prune);
  void clear();

private:
  static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
  struct Derivation {
    RelationshipKey through;
    Relationship bridge;
  };
  // A relationship's newest derivation; the older ones follow through the
  // chain of places.
  using Newest = OpenAddressingTable<RelationshipKey, std::uint32_t, RelationshipKeyHash,
                                     EmptyMappedValue<std::uint32_t, none>>;

  void index() const;

  RetainedLogicSet relationships_;
  std::vector<Derivation> derivations_;
  mutable std::mutex indexing_;
  mutable bool indexed_ = false;
  mutable Newest newest_;
  mutable std::vector<std::uint32_t> older_;
};

} // namespace tvx
