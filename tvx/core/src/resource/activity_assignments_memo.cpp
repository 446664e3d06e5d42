/*
 * Finds an activity's resource assignments through its storepoint, with an optional memo that
 * holds the last answer for repeated questions about the same activity.
 */
#include "tvx/core/resource/activity_assignments_memo.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx {

namespace {

ResourceLibrary::AssignmentRange look_up(const Activity& activity) {
  const Storepoint* storepoint = activity.getStorepoint();
  if (!storepoint) {
    return {};
  }
  return storepoint->resources().assignmentsOfActivity(activity.getUuid());
}

} // namespace

ResourceLibrary::AssignmentRange ActivityAssignmentsMemo::of(const Activity& activity) {
  // Matched by address alone: asking for the same activity again does not repeat the lookup,
  // whatever has changed in the library since.
  if (activity_ != &activity) {
    held_ = look_up(activity);
    activity_ = &activity;
  }
  return held_;
}

ResourceLibrary::AssignmentRange activity_assignments(const Activity& activity, ActivityAssignmentsMemo* memo) {
  return memo ? memo->of(activity) : look_up(activity);
}

} // namespace tvx
