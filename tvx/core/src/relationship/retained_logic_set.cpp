#include "tvx/core/relationship/retained_logic_set.hpp"

namespace tvx {

bool RetainedLogicSet::insert(const Relationship& relationship) {
  if (!all_.insert(relationship).second) {
    return false;
  }
  byPredecessor_.emplace(relationship.predecessor(), relationship);
  bySuccessor_.emplace(relationship.successor(), relationship);
  return true;
}

bool RetainedLogicSet::contains(const Relationship& relationship) const { return all_.contains(relationship); }

void RetainedLogicSet::clear() {
  all_.clear();
  byPredecessor_.clear();
  bySuccessor_.clear();
}

std::vector<Relationship> RetainedLogicSet::from(const Activity* activity) const {
  std::vector<Relationship> result;
  const auto [first, last] = byPredecessor_.equal_range(activity);
  for (auto it = first; it != last; ++it) {
    result.push_back(it->second);
  }
  return result;
}

std::vector<Relationship> RetainedLogicSet::to(const Activity* activity) const {
  std::vector<Relationship> result;
  const auto [first, last] = bySuccessor_.equal_range(activity);
  for (auto it = first; it != last; ++it) {
    result.push_back(it->second);
  }
  return result;
}

void RetainedLogicSet::eraseFromIndex(std::unordered_multimap<const Activity*, Relationship>& index,
                                      const Activity* key, const Relationship& relationship) {
  auto [first, last] = index.equal_range(key);
  for (auto it = first; it != last; ++it) {
    if (it->second == relationship) {
      index.erase(it);
      return;
    }
  }
}

void RetainedLogicSet::eraseFrom(const Activity* activity) {
  const auto [first, last] = byPredecessor_.equal_range(activity);
  for (auto it = first; it != last; ++it) {
    all_.erase(it->second);
    eraseFromIndex(bySuccessor_, it->second.successor(), it->second);
  }
  byPredecessor_.erase(activity);
}

void RetainedLogicSet::eraseTo(const Activity* activity) {
  const auto [first, last] = bySuccessor_.equal_range(activity);
  for (auto it = first; it != last; ++it) {
    all_.erase(it->second);
    eraseFromIndex(byPredecessor_, it->second.predecessor(), it->second);
  }
  bySuccessor_.erase(activity);
}

} // namespace tvx
