/*
 * Keeps one focused activity in step with a selection's members. It listens to the selection's own
 * reset, added and removed signals and moves the focus when the focused activity is no longer a
 * member.
 */
#include "tvx/core/activity_selection/activity_selection.hpp"

#include "tvx/core/utilities/log.hpp"

namespace tvx {

ActivitySelection::ActivitySelection() {
  // Connected first, so the focus is right before anybody else hears.
  ownResetConnection_ = resetSignal().connect([this] { ownReset(); });
  ownAddedConnection_ = addedSignal().connect([this](Activity* activity) { ownActivityAdded(activity); });
  ownRemovedConnection_ = removedSignal().connect([this](Activity* activity) { ownActivityRemoved(activity); });
}

void ActivitySelection::ownReset() {
  if (!contains(focused_)) {
    focused_ = firstMember();
  }
}

// Only an activity joining an empty selection takes the focus; later additions leave it alone.
void ActivitySelection::ownActivityAdded(Activity* activity) {
  if (size() == 1) {
    focused_ = activity;
  }
}

void ActivitySelection::ownActivityRemoved(Activity* activity) {
  if (focused_ == activity) {
    focused_ = firstMember();
  }
}

bool ActivitySelection::setFocused(Activity* activity) {
  if (!activity) {
    TVX_LOG_ERROR("null activity being focused");
    return false;
  }
  // Must be tested before add(), whose added signal may already move the focus to this activity;
  // the call still has to return true then.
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
  // The base class sends no signal when no member has a counterpart in the new storepoint, so an
  // old focus would otherwise remain.
  focused_ = nullptr;
  focusedColumn_.reset();
  ExplicitActivityView::setStorepoint(storepoint);
}

} // namespace tvx
