/*
 * Keeps relationships in insertion order and finds those that leave or enter an activity.
 * Insertion looks for duplicates within the current run of one predecessor; lookups use an index
 * that is built on demand and that later changes mark stale. Building it takes a lock, but insert,
 * eraseIf, clear and assignment take none and must not overlap with lookups.
 */
#include "tvx/core/relationship/retained_logic_set.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tvx {

RetainedLogicSet::RetainedLogicSet(const RetainedLogicSet& other)
    : relationships_(other.relationships_), groupBegin_(other.groupBegin_) {}

RetainedLogicSet& RetainedLogicSet::operator=(const RetainedLogicSet& other) {
  if (this != &other) {
    relationships_ = other.relationships_;
    groupBegin_ = other.groupBegin_;
    // The index still describes the former content, so the next lookup has to rebuild it.
    indexed_ = false;
  }
  return *this;
}

bool RetainedLogicSet::insert(const Relationship& relationship) {
  // Only the last group is searched, so relationships of one predecessor should arrive together.
  // With places 0 and 1 from A and 2 from B, groupBegin_ is 2; another one from A opens a new
  // group at 3 and is not compared with the first two.
  if (groupBegin_ < relationships_.size() &&
      relationships_[groupBegin_].predecessor() == relationship.predecessor()) {
    if (std::find(relationships_.begin() + static_cast<std::ptrdiff_t>(groupBegin_), relationships_.end(),
                  relationship) != relationships_.end()) {
      return false;
    }
  } else {
    groupBegin_ = relationships_.size();
  }
  relationships_.push_back(relationship);
  indexed_ = false;
  return true;
}

const RetainedLogicSet::Index& RetainedLogicSet::index() const {
  // Fast path without the lock. The acquire pairs with the release store below, so a thread that
  // sees true also sees the finished index.
  if (indexed_.load(std::memory_order_acquire)) {
    return index_;
  }
  const std::lock_guard lock(indexing_);
  // Another thread may have built the index while this one waited for the lock.
  if (indexed_.load(std::memory_order_relaxed)) {
    return index_;
  }
  Index& index = index_;
  index.newestFrom.clearKeepingSlots();
  index.newestTo.clearKeepingSlots();
  index.olderFrom.clear();
  index.olderTo.clear();
  index.olderFrom.reserve(relationships_.size());
  index.olderTo.reserve(relationships_.size());
  // Chains the places that share an activity, newest first. If A is predecessor at places 0, 1 and
  // 4, newestFrom ends with 4, and olderFrom holds 1 at place 4, 0 at place 1 and none at place 0.
  // Each call appends one entry to older, which keeps it indexed by place.
  const auto link = [](Newest& newest, std::vector<std::uint32_t>& older, const Activity* activity,
                       std::uint32_t place) {
    const auto [slot, added] = newest.emplace(activity, place);
    older.push_back(added ? none : std::exchange(newest.slot(slot).second, place));
  };
  for (std::size_t i = 0; i < relationships_.size(); ++i) {
    const auto place = static_cast<std::uint32_t>(i);
    link(index.newestFrom, index.olderFrom, relationships_[i].predecessor(), place);
    link(index.newestTo, index.olderTo, relationships_[i].successor(), place);
  }
  indexed_.store(true, std::memory_order_release);
  return index_;
}

bool RetainedLogicSet::contains(const Relationship& relationship) const {
  const Index& found = index();
  const std::size_t slot = found.newestFrom.find(relationship.predecessor());
  if (slot == found.newestFrom.slotCount()) {
    return false;
  }
  for (std::uint32_t place = found.newestFrom.slot(slot).second; place != none; place = found.olderFrom[place]) {
    if (relationships_[place] == relationship) {
      return true;
    }
  }
  return false;
}

void RetainedLogicSet::clear() {
  relationships_.clear();
  groupBegin_ = 0;
  indexed_ = false;
}

bool RetainedLogicSet::hasFrom(const Activity* activity) const {
  return !empty() && index().newestFrom.find(activity) != index_.newestFrom.slotCount();
}

bool RetainedLogicSet::hasTo(const Activity* activity) const {
  return !empty() && index().newestTo.find(activity) != index_.newestTo.slotCount();
}

std::vector<Relationship> RetainedLogicSet::chain(const Newest& newest, const std::vector<std::uint32_t>& older,
                                                  const Activity* activity) const {
  std::vector<Relationship> result;
  const std::size_t slot = newest.find(activity);
  if (slot == newest.slotCount()) {
    return result;
  }
  for (std::uint32_t place = newest.slot(slot).second; place != none; place = older[place]) {
    result.push_back(relationships_[place]);
  }
  // The chain runs from newest to oldest; reversing restores insertion order.
  std::reverse(result.begin(), result.end());
  return result;
}

std::vector<Relationship> RetainedLogicSet::from(const Activity* activity) const {
  if (empty()) {
    return {};
  }
  const Index& found = index();
  return chain(found.newestFrom, found.olderFrom, activity);
}

std::vector<Relationship> RetainedLogicSet::to(const Activity* activity) const {
  if (empty()) {
    return {};
  }
  const Index& found = index();
  return chain(found.newestTo, found.olderTo, activity);
}

void RetainedLogicSet::eraseIf(const std::function<bool(const Relationship&)>& erased) {
  const auto end = std::remove_if(relationships_.begin(), relationships_.end(), erased);
  if (end == relationships_.end()) {
    return;
  }
  relationships_.erase(end, relationships_.end());
  // Erasing keeps each predecessor's group together: the last one is still
  // the one an insertion continues.
  groupBegin_ = relationships_.size();
  // Steps back to the start of the last group. If A, A, B loses B, groupBegin_ goes from 2 to 0,
  // and the next insertion from A is checked against both. With nothing left it stays 0 and back()
  // is not called.
  while (groupBegin_ > 0 && relationships_[groupBegin_ - 1].predecessor() == relationships_.back().predecessor()) {
    --groupBegin_;
  }
  indexed_ = false;
}

} // namespace tvx
