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
  if (!members_.insert(activity).second) {
    return false;
  }
  addedOrder_.emplace(activity, nextAddedOrder_++);
  return true;
}

void ExplicitActivityView::eraseMember(Activity* activity) {
  members_.erase(activity);
  addedOrder_.erase(activity);
}

void ExplicitActivityView::clearMembers() {
  members_.clear();
  addedOrder_.clear();
}

std::vector<Activity*> ExplicitActivityView::orderedMembers() const {
  std::vector<std::pair<std::uint64_t, Activity*>> ranked;
  ranked.reserve(members_.size());
  for (Activity* member : members_) {
    ranked.emplace_back(addedOrder_.at(member), member);
  }
  std::sort(ranked.begin(), ranked.end());
  std::vector<Activity*> ordered;
  ordered.reserve(ranked.size());
  for (const auto& [rank, member] : ranked) {
    ordered.push_back(member);
  }
  return ordered;
}

void ExplicitActivityView::addAll(std::span<Activity* const> activities) {
  if (!storepoint_) {
    return;
  }
  members_.reserve(members_.size() + activities.size());
  addedOrder_.reserve(addedOrder_.size() + activities.size());
  for (Activity* activity : activities) {
    if (activity != nullptr && storepoint_->findActivity(activity->getUuid()) == activity) {
      insertMember(activity);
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
  if (!storepoint_ || !members_.contains(activity)) {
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
  return members_.contains(const_cast<Activity*>(activity));
}

void ExplicitActivityView::onSourceReset() {
  if (!storepoint_) {
    return;
  }
  if (!members_.empty()) {
    // Compared by address with what the storepoint holds, so that members
    // destroyed by the reset are never read.
    std::unordered_set<const Activity*> held;
    held.reserve(storepoint_->activityCount());
    for (const auto& activity : storepoint_->activities()) {
      held.insert(activity.get());
    }
    std::erase_if(members_, [&held](Activity* member) { return !held.contains(member); });
    std::erase_if(addedOrder_, [&held](const auto& entry) { return !held.contains(entry.first); });
  }
  notifyReset();
}

void ExplicitActivityView::onActivityAdded(Activity* activity) { static_cast<void>(activity); }

void ExplicitActivityView::onActivityRemoved(Activity* activity) { remove(activity); }

} // namespace tvx
