/*
 * Keeps bridge relationships with the relationships they were derived through, and answers which
 * bridges came through a given one. The array derivations_ is the record; newest_ and older_ are
 * an index over it that chains the entries of one key and is built when next needed. The index
 * holds places in the array, so code that adds or removes entries must clear indexed_.
 */
#include "retained_logic.hpp"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace tvx {

void RetainedLogic::add(const Relationship& bridge, const Relationship& first, const Relationship& last) {
  // A bridge already held gets no further derivations: those of its first add stay.
  if (!relationships_.insert(bridge)) {
    return;
  }
  const RelationshipKey start(first);
  const RelationshipKey end(last);
  derivations_.push_back({start, bridge});
  // When both ends have the same key one entry is enough; a second would make derivedFrom list the
  // bridge twice.
  if (!(end == start)) {
    derivations_.push_back({end, bridge});
  }
  indexed_ = false;
}

// Under the lock where a reader may build it.
void RetainedLogic::index() const {
  if (indexed_) {
    return;
  }
  newest_.clearKeepingSlots();
  older_.clear();
  older_.reserve(derivations_.size());
  for (std::size_t i = 0; i < derivations_.size(); ++i) {
    const auto place = static_cast<std::uint32_t>(i);
    const auto [slot, added] = newest_.emplace(derivations_[i].through, place);
    // For the keys A, B, A the third entry finds A at place 0, leaves 2 in newest_ and puts 0 in
    // older_[2], so A's chain runs 2, 0.
    older_.push_back(added ? none : std::exchange(newest_.slot(slot).second, place));
  }
  indexed_ = true;
}

std::vector<Relationship> RetainedLogic::derivedFrom(const Relationship& relationship) const {
  std::vector<Relationship> result;
  if (derivations_.empty()) {
    return result;
  }
  // Held through the walk as well as the build, since even a const call may fill the index.
  const std::lock_guard lock(indexing_);
  index();
  const std::size_t slot = newest_.find(RelationshipKey(relationship));
  if (slot == newest_.slotCount()) {
    return result;
  }
  for (std::uint32_t place = newest_.slot(slot).second; place != none; place = older_[place]) {
    result.push_back(derivations_[place].bridge);
  }
  // The chain runs from newest to oldest; the result is in the order of adding.
  std::reverse(result.begin(), result.end());
  return result;
}

void RetainedLogic::forgetLink(const Relationship& relationship) {
  if (derivations_.empty()) {
    return;
  }
  const RelationshipKey key(relationship);
  // Must come before the erase: building the index afterwards would put the key back.
  index();
  // The derivations stay in the array, out of every chain: the next marking
  // or pruning drops them.
  newest_.erase(key);
}

void RetainedLogic::prune(std::span<const Activity* const> activities, Prune prune) {
  const std::unordered_set<const Activity*> involved(activities.begin(), activities.end());
  const auto touches = [&involved](const Activity* activity) { return involved.contains(activity); };
  // Bridges touching a listed activity go whatever the flags say; the flags choose only among the
  // derivations.
  relationships_.eraseIf([&](const Relationship& bridge) {
    return touches(bridge.predecessor()) || touches(bridge.successor());
  });
  if (derivations_.empty()) {
    return;
  }
  // An index already built is left as it is, so keys erased by forgetLink are still missing for
  // the test below.
  index();
  std::erase_if(derivations_, [&](const Derivation& derivation) {
    // Forgotten: its relationship's chain no longer leads to it.
    if (newest_.find(derivation.through) == newest_.slotCount()) {
      return true;
    }
    // The key's own link is gone when it starts or ends at a pruned activity.
    const RelationshipKey& key = derivation.through;
    if ((prune.keysStarting && touches(key.predecessor)) || (prune.keysEnding && touches(key.successor))) {
      return true;
    }
    const Relationship& bridge = derivation.bridge;
    return (prune.derivedStarting && touches(bridge.predecessor())) ||
           (prune.derivedEnding && touches(bridge.successor()));
  });
  // The erase has shifted the places that the index holds.
  indexed_ = false;
}

void RetainedLogic::clear() {
  relationships_.clear();
  derivations_.clear();
  indexed_ = false;
}

} // namespace tvx
