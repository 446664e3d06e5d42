/*
 * Free functions that pass questions and change counts on to a Storepoint, so that a caller can
 * use them in place of its members.
 */
#include "tvx/core/activity/owning_storepoint.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx {

const Calendar* default_calendar_of(const Storepoint& storepoint) { return storepoint.getDefaultCalendar(); }

Calendar* default_calendar_of(Storepoint& storepoint) { return storepoint.getDefaultCalendar(); }

BaseUnit base_unit_of(const Storepoint& storepoint) { return storepoint.getBaseUnit(); }

const boost::posix_time::ptime& data_date_of(const Storepoint& storepoint) { return storepoint.getDataDate(); }

// A storepoint without a project answers false.
bool links_unstarted_original_duration(const Storepoint& storepoint) {
  const Project* project = storepoint.getProject();
  return project != nullptr &&
         project->remainingDurationLink() == RemainingDurationLink::UnstartedOriginalDurationLinked;
}

const Activity* held_activity(const Storepoint& storepoint, const boost::uuids::uuid& uuid) {
  return storepoint.getActivity(uuid);
}

// The counter is read after countActivityChange has run, so the caller gets the value as that call
// left it.
std::uint32_t count_change_of(Storepoint& storepoint) {
  storepoint.countActivityChange();
  return storepoint.changes_.value();
}

// Counts a whole group of changes at once; both counters must move by the same amount.
void count_changes_of(Storepoint& storepoint, std::uint32_t count) {
  storepoint.changes_.count(count);
  storepoint.activityChanges_ += count;
}

std::uint32_t own_change_count_of(const Storepoint& storepoint) { return storepoint.changeMark().changes; }

void note_id_change_of(Storepoint& storepoint) { ++storepoint.idChanges_; }

} // namespace tvx
