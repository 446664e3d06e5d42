/*
 * Works out day totals, activity counts and percent complete from a storepoint's dates and
 * activities. The free functions do the work and the Storepoint methods at the end forward to
 * them. The day figures build on each other: the finish date gives the calendar days, and these
 * set the stretch over which the calendar counts working days. Percent complete is drawn from the
 * sums of original and remaining durations. Dates that are not real dates lead to 0 or leave an
 * activity out of a sum, so a 0 does not prove an empty schedule.
 */
#include "tvx/core/storepoint/storepoint_statistics.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/program_calendars.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <exception>

namespace tvx {

namespace {

using boost::posix_time::ptime;

// Not a date, or infinite.
bool lacks_date(ptime t) { return t.is_special(); }

// Whole days from one instant to another; 0 when either is not a date.
std::int32_t whole_days(ptime from, ptime to) {
  // span_between would also return 0 for such dates, but it logs an error first.
  if (from.is_special() || to.is_special()) {
    return 0;
  }
  // Counts the midnights crossed, not 24-hour stretches: 23:00 to 01:00 the next day is 1. The
  // count is negative when the second instant lies on an earlier day.
  return span_between(from, to, BaseUnit::Days).count;
}

// A stored finish date wins; the projection is asked for only when there is none.
ptime finish_for_statistics(const Storepoint& storepoint) {
  const ptime stored = storepoint.getFinishDate();
  if (!stored.is_special()) {
    return stored;
  }
  return storepoint.projectFinish();
}

// The stretch ends at the same time of day as it starts, not at the finish itself: 3 days from
// 08:00 on the 1st end at 08:00 on the 4th. A null calendar falls back to the blank one.
std::int32_t working_days(const Calendar* calendar, ptime from, std::int32_t days) {
  if (from.is_special() || days <= 0) {
    return 0;
  }
  const Calendar& on = calendar ? *calendar : blank_calendar();
  try {
    const ptime to = add_span(from, BaseSpan{days, BaseUnit::Days});
    return on.workingDuration(Period(from, to, BaseUnit::Days)).count;
  } catch (const std::exception&) {
    // Beyond the calendar's date range.
    return 0;
  }
}

} // namespace

// Negative when the finish lies on a day before the start; working_days_total turns that into 0.
std::int32_t calendar_days_total(const Storepoint& storepoint) {
  return whole_days(storepoint.getStartDate(), finish_for_statistics(storepoint));
}

std::int32_t working_days_total(const Storepoint& storepoint) {
  return working_days(storepoint.getDefaultCalendar(), storepoint.getStartDate(), calendar_days_total(storepoint));
}

// A date after the finish leaves 0 days, not a negative count.
std::int32_t calendar_days_remaining(const Storepoint& storepoint, ptime date) {
  const ptime finish = finish_for_statistics(storepoint);
  if (date.is_special() || finish.is_special() || finish < date) {
    return 0;
  }
  return whole_days(date, finish);
}

std::int32_t working_days_remaining(const Storepoint& storepoint, ptime date) {
  return working_days(storepoint.getDefaultCalendar(), date, calendar_days_remaining(storepoint, date));
}

// A start-only type is complete once it has an actual start; the others need actualNext as well.
std::size_t completed_activity_count(const Storepoint& storepoint) {
  const Storepoint::ActivityList& activities = storepoint.activities();
  return static_cast<std::size_t>(std::count_if(activities.begin(), activities.end(), [](const auto& activity) {
    if (!activity->isStarted() || lacks_date(activity->actualStart())) {
      return false;
    }
    return is_start_only_type(activity->getType()) || !lacks_date(activity->actualNext());
  }));
}

// The counterpart of completed_activity_count: over the same activities, a started one is counted
// by exactly one of the two. Null entries are skipped. A start-only type counts here just when it
// is started without an actual start date.
std::size_t in_progress_activity_count(std::span<const Activity* const> activities) {
  return static_cast<std::size_t>(std::count_if(activities.begin(), activities.end(), [](const Activity* activity) {
    if (!activity || !activity->isStarted()) {
      return false;
    }
    if (is_start_only_type(activity->getType())) {
      return lacks_date(activity->actualStart());
    }
    return lacks_date(activity->actualNext()) || lacks_date(activity->actualStart());
  }));
}

std::int64_t original_duration_days(const Storepoint& storepoint) {
  std::int64_t total = 0;
  for (const auto& activity : storepoint.activities()) {
    const ptime start = activity->currentStart();
    if (start.is_special()) {
      continue;
    }
    try {
      // Measured from the activity's own start, so the time of day matters: 36 hours from 08:00
      // make 1 day, from 13:00 they make 2. Finished activities are included.
      total += whole_days(start, add_span(start, activity->getOriginalDuration()));
    } catch (const std::exception&) {
      // A duration reaching beyond the date range counts nothing.
    }
  }
  return total;
}

std::int64_t remaining_duration_days(const Storepoint& storepoint) {
  std::int64_t total = 0;
  for (const auto& activity : storepoint.activities()) {
    const ptime end = activity->currentNext();
    if (end.is_special() || is_zero_duration_type(activity->getType()) || activity->isFinished()) {
      continue;
    }
    try {
      // Laid backwards from the current end. Durations in days or weeks that leave the date range
      // saturate to an infinity, which whole_days reads as 0; months and years throw and are
      // caught.
      total += whole_days(subtract_span(end, activity->getRemainingDuration()), end);
    } catch (const std::exception&) {
      // A duration reaching beyond the date range counts nothing.
    }
  }
  return total;
}

// With 40 days original and 10 remaining the result is 1 - 10/40 = 0.75. Remaining work above the
// original would go negative and is held at 0.
double duration_percent_complete(const Storepoint& storepoint) {
  const std::int64_t original = original_duration_days(storepoint);
  if (original == 0) {
    return 0.0;
  }
  const double done = 1.0 - static_cast<double>(remaining_duration_days(storepoint)) / static_cast<double>(original);
  return std::clamp(done, 0.0, 1.0);
}

// ---- The storepoint's own names for them ----

std::int32_t Storepoint::calendarDaysTotal() const { return calendar_days_total(*this); }
std::int32_t Storepoint::workingDaysTotal() const { return working_days_total(*this); }
std::int32_t Storepoint::calendarDaysRemaining(ptime date) const { return calendar_days_remaining(*this, date); }
std::int32_t Storepoint::workingDaysRemaining(ptime date) const { return working_days_remaining(*this, date); }
std::size_t Storepoint::completedActivityCount() const { return completed_activity_count(*this); }
// Counts over the caller's list, not over the storepoint's own activities.
std::size_t Storepoint::inProgressActivityCount(std::span<const Activity* const> activities) const {
  return in_progress_activity_count(activities);
}
std::int64_t Storepoint::originalDurationDays() const { return original_duration_days(*this); }
std::int64_t Storepoint::remainingDurationDays() const { return remaining_duration_days(*this); }
double Storepoint::durationPercentComplete() const { return duration_percent_complete(*this); }

} // namespace tvx
