#pragma once

// A storepoint's summary statistics. The finish used below is the stored
// finish date, or the project finish when it is unset; without either the
// day counts are 0.

#include <boost/date_time/posix_time/ptime.hpp>

#include <cstddef>
#include <cstdint>
#include <span>

namespace tvx {

class Activity;
class Storepoint;

// Calendar days from the start date to the finish.
std::int32_t calendar_days_total(const Storepoint& storepoint);
// Working days, under the default calendar, of the days from the start date
// to the finish.
std::int32_t working_days_total(const Storepoint& storepoint);
// Calendar days from the date to the finish; 0 when the finish lies before
// it.
std::int32_t calendar_days_remaining(const Storepoint& storepoint, boost::posix_time::ptime date);
// Working days, under the default calendar, of those calendar days.
std::int32_t working_days_remaining(const Storepoint& storepoint, boost::posix_time::ptime date);
// Activities started with an actual start and, unless start milestones or
// flags, an actual finish.
std::size_t completed_activity_count(const Storepoint& storepoint);
// Activities of the list started but without an actual finish.
std::size_t in_progress_activity_count(std::span<const Activity* const> activities);
// Sum of the whole days of every activity's original duration from its
// current start (zero for milestones and flags).
std::int64_t original_duration_days(const Storepoint& storepoint);
// Sum of the whole days of every activity's remaining duration back from its
// current next (zero for milestones, flags and finished activities).
std::int64_t remaining_duration_days(const Storepoint& storepoint);
// 1 - remaining / original days, clamped to [0, 1]; 0 without original days.
double duration_percent_complete(const Storepoint& storepoint);

} // namespace tvx
