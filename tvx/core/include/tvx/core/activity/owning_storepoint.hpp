#pragma once

#include "tvx/core/time/base_unit.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/uuid.hpp>

#include <cstdint>

namespace tvx {

class Activity;
class Calendar;
class Storepoint;

// What an activity reads of the storepoint that holds it. Declared here and
// defined beside the storepoint, so that the activity's sources need not see
// the storepoint's class (which holds the activities).

// The storepoint's default calendar (null when it has none).
const Calendar* default_calendar_of(const Storepoint& storepoint);
Calendar* default_calendar_of(Storepoint& storepoint);
// The unit in which the storepoint's activities keep durations and floats.
BaseUnit base_unit_of(const Storepoint& storepoint);
const boost::posix_time::ptime& data_date_of(const Storepoint& storepoint);
// Whether the storepoint's project links the original duration of an
// unstarted activity to its remaining duration (false without a project).
bool links_unstarted_original_duration(const Storepoint& storepoint);
// Counts a change of one of the storepoint's activities at its change point
// (a change of that activity alone, Storepoint::activityChangedSince); the
// storepoint's own count after it.
std::uint32_t count_change_of(Storepoint& storepoint);
// Counts that many changes at once.
void count_changes_of(Storepoint& storepoint, std::uint32_t count);
// The storepoint's own count now (Storepoint::changeMark).
std::uint32_t own_change_count_of(const Storepoint& storepoint);
// Tells the storepoint that one of its activities took another ID.
void note_id_change_of(Storepoint& storepoint);
// The held activity with that UUID, or null (logs "Invalid Activity requested").
const Activity* held_activity(const Storepoint& storepoint, const boost::uuids::uuid& uuid);

} // namespace tvx
