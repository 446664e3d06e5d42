#include "tvx/core/activity_selection/explicit_activity_view.hpp"

#include "tvx/core/storepoint/storepoint.hpp"

#include <vector>

namespace tvx {

ExplicitActivityView::~ExplicitActivityView() { detach(); }

void ExplicitActivityView::sourceReset(void* object) { static_cast<ExplicitActivityView*>(object)->onSourceReset(); }

void ExplicitActivityView::sourceActivityAdded(void* object, Activity* activity) {
  static_cast<ExplicitActivityView*>(object)->onActivityAdded(activity);
}

void ExplicitActivityView::sourceActivityRemoved(void* object, Activity* activity) {
  static_cast<ExplicitActivityView*>(object)->onActivityRemoved(activity);
}

void ExplicitActivityView::detach() {
  if (!storepoint_) {
    return;
  }
  storepoint_->removeResetListener(this, &ExplicitActivityView::sourceReset);
  storepoint_->removeAddedListener(this, &ExplicitActivityView::sourceActivityAdded);
  storepoint_->removeRemovedListener(this, &ExplicitActivityView::sourceActivityRemoved);
  storepoint_ = nullptr;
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
  storepoint_->addResetListener(this, &ExplicitActivityView::sourceReset);
  storepoint_->addAddedListener(this, &ExplicitActivityView::sourceActivityAdded);
  storepoint_->addRemovedListener(this, &ExplicitActivityView::sourceActivityRemoved);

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

Activity* ExplicitActivityView::firstMember() const { return members_.empty() ? nullptr : *members_.begin(); }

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
