#include "tvx/core/activity_selection/activity_selection.hpp"

#include "tvx/core/utilities/log.hpp"

namespace tvx {

ActivitySelection::ActivitySelection() {
  // Registered first, so the focus is right before anybody else hears.
  addResetListener(this, &ActivitySelection::ownReset);
  addAddedListener(this, &ActivitySelection::ownActivityAdded);
  addRemovedListener(this, &ActivitySelection::ownActivityRemoved);
}

void ActivitySelection::ownReset(void* object) {
  auto* selection = static_cast<ActivitySelection*>(object);
  if (!selection->contains(selection->focused_)) {
    selection->focused_ = selection->firstMember();
  }
}

void ActivitySelection::ownActivityAdded(void* object, Activity* activity) {
  auto* selection = static_cast<ActivitySelection*>(object);
  if (selection->size() == 1) {
    selection->focused_ = activity;
  }
}

void ActivitySelection::ownActivityRemoved(void* object, Activity* activity) {
  auto* selection = static_cast<ActivitySelection*>(object);
  if (selection->focused_ == activity) {
    selection->focused_ = selection->firstMember();
  }
}

bool ActivitySelection::setFocused(Activity* activity) {
  if (!activity) {
    TVX_LOG_ERROR("null activity being focused");
    return false;
  }
  if (activity == focused_) {
    return false;
  }
  if (!contains(activity)) {
    add(activity);
    if (!contains(activity)) {
      // Never focus what is not a member: its removal would go unheard.
      return false;
    }
  }
  focused_ = activity;
  return true;
}

void ActivitySelection::setStorepoint(Storepoint* storepoint) {
  focused_ = nullptr;
  focusedColumn_.reset();
  ExplicitActivityView::setStorepoint(storepoint);
}

} // namespace tvx
