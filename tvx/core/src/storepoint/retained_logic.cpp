#include "retained_logic.hpp"

#include <unordered_set>

namespace tvx {

void RetainedLogic::add(const Relationship& bridge, const Relationship& first, const Relationship& last) {
  if (relationships_.insert(bridge)) {
    derivedFrom_[first].insert(bridge);
    derivedFrom_[last].insert(bridge);
  }
}

const RelationshipSet& RetainedLogic::derivedFrom(const Relationship& relationship) const {
  static const RelationshipSet empty;
  const auto it = derivedFrom_.find(relationship);
  return it == derivedFrom_.end() ? empty : it->second;
}

void RetainedLogic::prune(std::span<const Activity* const> activities, Prune prune) {
  for (const Activity* activity : activities) {
    relationships_.eraseFrom(activity);
    relationships_.eraseTo(activity);
  }
  if (derivedFrom_.empty()) {
    return;
  }
  const std::unordered_set<const Activity*> involved(activities.begin(), activities.end());
  for (auto it = derivedFrom_.begin(); it != derivedFrom_.end();) {
    const Relationship& key = it->first;
    // The key's own link is gone when it starts or ends at a pruned activity.
    if ((prune.keysStarting && involved.contains(key.predecessor())) ||
        (prune.keysEnding && involved.contains(key.successor()))) {
      it = derivedFrom_.erase(it);
      continue;
    }
    std::erase_if(it->second, [&](const Relationship& derived) {
      return (prune.derivedStarting && involved.contains(derived.predecessor())) ||
             (prune.derivedEnding && involved.contains(derived.successor()));
    });
    it = it->second.empty() ? derivedFrom_.erase(it) : std::next(it);
  }
}

void RetainedLogic::clear() {
  relationships_.clear();
  derivedFrom_.clear();
}

} // namespace tvx
