#include "tvx/core/activity_selection/explicit_activity_view.hpp"

#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace tvx {

ExplicitActivityView::~ExplicitActivityView() { notifyDestroying(); }

void ExplicitActivityView::detach() {
  resetConnection_.disconnect();
  addedConnection_.disconnect();
  removedConnection_.disconnect();
  destroyingConnection_.disconnect();
  storepoint_ = nullptr;
}

void ExplicitActivityView::sourceDestroying() {
  // The members go with the storepoint: never read them again.
  detach();
  clearMembers();
  notifyReset();
}

bool ExplicitActivityView::insertMember(Activity* activity) {
  if (!places_.try_emplace(activity, order_.size()).second) {
    return false;
  }
  order_.push_back(activity);
  ++membershipChanges_;
  return true;
}

void ExplicitActivityView::eraseMember(Activity* activity) {
  const auto found = places_.find(activity);
  if (found == places_.end()) {
    return;
  }
  const std::size_t at = found->second;
  places_.erase(activity);
  ++membershipChanges_;
  order_[at] = nullptr;
  if (places_.empty()) {
    clearMembers();
    return;
  }
  while (order_[first_] == nullptr) {
    ++first_;
  }
  // Holes are closed once they outnumber the members, so iterating stays
  // in proportion to the size.
  constexpr std::size_t tolerated_holes = 64;
  const std::size_t holes = order_.size() - places_.size();
  if (holes > tolerated_holes && holes > places_.size()) {
    compact();
  }
}

void ExplicitActivityView::compact() {
  std::erase(order_, nullptr);
  for (std::size_t at = 0; at < order_.size(); ++at) {
    places_.at(order_[at]) = at;
  }
  first_ = 0;
}

void ExplicitActivityView::clearMembers() {
  if (!places_.empty()) {
    ++membershipChanges_;
  }
  order_.clear();
  places_.clear();
  first_ = 0;
}

std::vector<Activity*> ExplicitActivityView::orderedMembers() const {
  return std::vector<Activity*>(members().begin(), members().end());
}

namespace {

// From this many activities added at once, their membership of the
// storepoint is checked against a set of what it holds.
constexpr std::size_t held_lookup_from = 64;

// What the storepoint holds, by address: membership checked without
// reading any activity.
FlatHashMap<const Activity*, bool> held_activities(const Storepoint& storepoint) {
  FlatHashMap<const Activity*, bool> held;
  held.reserve(storepoint.activityCount());
  for (const auto& activity : storepoint.activities()) {
    held.try_emplace(activity.get(), true);
  }
  return held;
}

} // namespace

void ExplicitActivityView::addAll(std::span<Activity* const> activities) {
  if (!storepoint_) {
    return;
  }
  places_.reserve(places_.size() + activities.size());
  order_.reserve(order_.size() + activities.size());
  if (activities.size() < held_lookup_from) {
    for (Activity* activity : activities) {
      if (activity != nullptr && storepoint_->findActivity(activity->getUuid()) == activity) {
        insertMember(activity);
      }
    }
  } else {
    // Many at once (a Select All): compared by address with what the
    // storepoint holds, which reads no activity; a look-up by UUID reads
    // each one, a cache miss apiece.
    const FlatHashMap<const Activity*, bool> held = held_activities(*storepoint_);
    for (Activity* activity : activities) {
      if (activity != nullptr && held.contains(activity)) {
        insertMember(activity);
      }
    }
  }
  notifyReset();
}

void ExplicitActivityView::replaceAll(std::span<Activity* const> activities) {
  if (!storepoint_) {
    return;
  }
  clearMembers();
  addAll(activities);
}

void ExplicitActivityView::add(Activity* activity) {
  if (!storepoint_ || !activity) {
    return;
  }
  // Only the storepoint's own object: a look-alike of another storepoint
  // would never be announced as removed.
  if (storepoint_->findActivity(activity->getUuid()) != activity) {
    return;
  }
  if (insertMember(activity)) {
    notifyActivityAdded(activity);
  }
}

void ExplicitActivityView::remove(Activity* activity) {
  if (!storepoint_ || !contains(activity)) {
    return;
  }
  eraseMember(activity);
  notifyActivityRemoved(activity);
}

void ExplicitActivityView::clear() {
  clearMembers();
  notifyReset();
}

bool ExplicitActivityView::toggle(Activity* activity) {
  if (!contains(activity)) {
    add(activity);
    return true;
  }
  remove(activity);
  return false;
}

void ExplicitActivityView::setStorepoint(Storepoint* storepoint) {
  detach();
  storepoint_ = storepoint;
  if (!storepoint_) {
    clearMembers();
    notifyReset();
    return;
  }
  resetConnection_ = storepoint_->resetSignal().connect([this] { onSourceReset(); });
  addedConnection_ = storepoint_->addedSignal().connect([this](Activity* activity) { onActivityAdded(activity); });
  removedConnection_ =
      storepoint_->removedSignal().connect([this](Activity* activity) { onActivityRemoved(activity); });
  destroyingConnection_ = storepoint_->destroyingSignal().connect([this] { sourceDestroying(); });

  const std::vector<Activity*> previous = orderedMembers();
  clearMembers();
  for (const Activity* member : previous) {
    if (Activity* counterpart = storepoint_->findActivity(member->getUuid())) {
      add(counterpart);
    }
  }
}

bool ExplicitActivityView::contains(const Activity* activity) const {
  return places_.contains(activity);
}

void ExplicitActivityView::onSourceReset() {
  if (!storepoint_) {
    return;
  }
  if (!empty()) {
    // Compared by address with what the storepoint holds, so that members
    // destroyed by the reset are never read.
    const FlatHashMap<const Activity*, bool> held = held_activities(*storepoint_);
    std::vector<Activity*> kept;
    kept.reserve(places_.size());
    for (Activity* member : members()) {
      if (held.contains(member)) {
        kept.push_back(member);
      }
    }
    clearMembers();
    for (Activity* member : kept) {
      insertMember(member);
    }
  }
  notifyReset();
}

void ExplicitActivityView::onActivityAdded(Activity* activity) { static_cast<void>(activity); }

void ExplicitActivityView::onActivityRemoved(Activity* activity) { remove(activity); }

} // namespace tvx
