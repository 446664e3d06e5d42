/*
 * Holds an activity as a value that no longer points at a storepoint, a calendar or successors.
 * Those links are reduced to a UUID, a name and reference records, and thaw looks up the first two
 * again in the project it is given. Thaw does not put successor links back, so relationships must
 * be restored separately.
 */
#include "tvx/app/commands/frozen_activity.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"

namespace tvx::app {

Activity detached_activity_copy(const Activity& activity) {
  Activity copy = activity;
  // Detached first, so that emptying the links counts nothing at the
  // storepoint.
  copy.setStorepoint(nullptr);
  copy.clearSuccessors();
  return copy;
}

FrozenActivity::FrozenActivity(const Activity& activity) : activity_(detached_activity_copy(activity)) {
  // Read from the original, since the copy has already lost its storepoint and links.
  if (const Storepoint* storepoint = activity.getStorepoint()) {
    storepointId_ = storepoint->getUuid();
  }
  if (const Calendar* calendar = activity.getOwnCalendar()) {
    calendarName_ = calendar->name();
  }
  activity_.setCalendar(nullptr);
  successorLinks_.reserve(activity.successorLinks().size());
  for (const Successor& link : activity.successorLinks()) {
    successorLinks_.push_back(SuccessorRef::from(link));
  }
}

std::optional<Activity> FrozenActivity::thaw(const Project& project) const {
  Storepoint* storepoint = nullptr;
  for (const auto& candidate : project.storepoints()) {
    if (candidate->getUuid() == storepointId_) {
      storepoint = candidate.get();
      break;
    }
  }
  if (!storepoint) {
    return std::nullopt;
  }
  Activity copy = activity_;
  // An empty name means no calendar of its own; a name that no longer resolves fails the thaw.
  if (!calendarName_.empty()) {
    Calendar* calendar = storepoint->getCalendar(calendarName_);
    if (!calendar) {
      return std::nullopt;
    }
    copy.setCalendar(calendar);
  }
  copy.setStorepoint(storepoint);
  return copy;
}

} // namespace tvx::app
