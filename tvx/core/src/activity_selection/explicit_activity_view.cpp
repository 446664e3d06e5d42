#include "tvx/core/activity_selection/explicit_activity_view.hpp"

#include "tvx/core/storepoint/storepoint.hpp"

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
  members_.clear();
  notifyReset();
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
  if (members_.insert(activity).second) {
    notifyActivityAdded(activity);
  }
}

void ExplicitActivityView::remove(Activity* activity) {
  if (!storepoint_ || members_.erase(activity) == 0) {
    return;
  }
  notifyActivityRemoved(activity);
}

void ExplicitActivityView::clear() {
  members_.clear();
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
    members_.clear();
    notifyReset();
    return;
  }
  resetConnection_ = storepoint_->resetSignal().connect([this] { onSourceReset(); });
  addedConnection_ = storepoint_->addedSignal().connect([this](Activity* activity) { onActivityAdded(activity); });
  removedConnection_ =
      storepoint_->removedSignal().connect([this](Activity* activity) { onActivityRemoved(activity); });
  destroyingConnection_ = storepoint_->destroyingSignal().connect([this] { sourceDestroying(); });

  const std::vector<Activity*> previous(members_.begin(), members_.end());
  members_.clear();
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
  }
  notifyReset();
}

void ExplicitActivityView::onActivityAdded(Activity* activity) { static_cast<void>(activity); }

void ExplicitActivityView::onActivityRemoved(Activity* activity) { remove(activity); }

} // namespace tvx
