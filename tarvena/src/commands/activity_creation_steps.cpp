/*
 * Couples changes in a storepoint's activity list with the selection, so that the selection
 * follows an activity coming in or about to go.
 */
#include "activity_creation_steps.hpp"

#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx::app {

Activity* create_selected_activity(Storepoint& storepoint, Activity activity, ActivitySelection* selection) {
  // The parameter is moved from here, so the selection must get the returned pointer.
  Activity* created = storepoint.createActivity(std::move(activity));
  if (created && selection) {
    selection->clear();
    selection->add(created);
  }
  return created;
}

void move_selection_off(const Storepoint& storepoint, const Activity& activity, ActivitySelection* selection) {
  if (!selection) {
    return;
  }
  const auto& activities = storepoint.activities();
  if (activities.size() < 2) {
    selection->clear();
    return;
  }
  for (std::size_t i = 0; i < activities.size(); ++i) {
    // Addresses are compared, so the caller must pass the stored object; a copy matches nothing.
    // In a list A, B, C, removing C selects B.
    if (activities[i].get() == &activity) {
      if (i > 0) {
        selection->clear();
        selection->add(activities[i - 1].get());
      }
      return;
    }
  }
}

} // namespace tvx::app
