// Progressing a storepoint as scheduled, and its summary statistics.

#include "tvx/core/storepoint/storepoint.hpp"

#include "activity_index.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/program_calendars.hpp"

#include <algorithm>
#include <exception>

namespace tvx {

namespace {

using boost::posix_time::ptime;

bool later(ptime a, ptime b) { return time_order_key(a) > time_order_key(b); }
bool not_later(ptime a, ptime b) { return time_order_key(a) <= time_order_key(b); }

// Whole days from one instant to another; 0 when either is not a date.
std::int32_t whole_days(ptime from, ptime to) {
  if (from.is_special() || to.is_special()) {
    return 0;
  }
  return span_between(from, to, BaseUnit::Days).count;
}

// Not a date, or infinite.
bool lacks_date(ptime t) { return t.is_special(); }

BaseSpan larger(BaseSpan a, BaseSpan b) { return a < b ? b : a; }
BaseSpan smaller(BaseSpan a, BaseSpan b) { return b < a ? b : a; }

} // namespace

// ---- Update range ----

bool Storepoint::isInUpdateRange(const Activity& activity, const Storepoint* previous) const {
  if (activity.isInProgress()) {
    return true;
  }
  if (activity.isComplete()) {
    return false;
  }
  const ptime previous_date = previous ? previous->getDataDate() : start_;
  const ptime range_start = time_order_key(previous_date) < time_order_key(dataDate_) ? previous_date : dataDate_;
  return time_order_key(activity.currentStart()) < time_order_key(dataDate_) &&
         !(time_order_key(activity.currentFinish()) < time_order_key(range_start));
}

// ---- Updating on schedule ----

void Storepoint::updateOnSchedule(ptime date) {
  for (const auto& owned : activities_) {
    Activity& activity = *owned;
    if (later(activity.currentStart(), date)) {
      continue;
    }
    Calendar* own = activity.getCalendar();
    Calendar& calendar = own ? *own : blank_calendar();
    const auto working = [&](ptime from, ptime to) {
      if (from.is_special() || to.is_special()) {
        return BaseSpan{0, baseUnit_};
      }
      return calendar.workingDuration(Period(from, to, baseUnit_));
    };
    const BaseSpan zero{0, baseUnit_};

    if (!activity.isStarted()) {
      activity.setActualStart(activity.currentStart());
    }
    const ptime end = activity.currentNext();
    if (not_later(end, date)) {
      const bool unfinished = is_start_only_type(activity.getType())
                                  ? lacks_date(activity.actualStart())
                                  : lacks_date(activity.actualNext()) || lacks_date(activity.actualStart());
      if (unfinished) {
        activity.setActualNext(end);
      }
    }

    BaseSpan actual = zero;
    if (activity.isStarted() && activity.isFinished()) {
      actual = working(activity.actualStart(), activity.actualNext());
    } else if (activity.isStarted()) {
      actual = larger(zero, working(activity.actualStart(), date));
    }
    activity.setActualDuration(actual);

    if (activity.isInProgress()) {
      BaseSpan remaining = time_order_key(end) < time_order_key(date) ? zero : larger(zero, working(date, end));
      remaining = smaller(remaining, activity.getAtCompletionDuration());
      activity.setRemainingDuration(remaining, 1);
    }
  }
  ++revision_;
}

// ---- Statistics ----

namespace {

ptime finish_for_statistics(ptime stored, ptime projectFinish) {
  if (!stored.is_special()) {
    return stored;
  }
  return projectFinish;
}

std::int32_t working_days(Calendar* calendar, ptime from, std::int32_t days) {
  if (from.is_special() || days <= 0) {
    return 0;
  }
  Calendar& on = calendar ? *calendar : blank_calendar();
  try {
    const ptime to = add_span(from, BaseSpan{days, BaseUnit::Days});
    return on.workingDuration(Period(from, to, BaseUnit::Days)).count;
  } catch (const std::exception&) {
    // Beyond the calendar's date range.
    return 0;
  }
}

} // namespace

std::int32_t Storepoint::calendarDaysTotal() const {
  return whole_days(start_, finish_for_statistics(finish_, projectFinish()));
}

std::int32_t Storepoint::workingDaysTotal() const {
  return working_days(defaultCalendar_, start_, calendarDaysTotal());
}

std::int32_t Storepoint::calendarDaysRemaining(ptime date) const {
  const ptime finish = finish_for_statistics(finish_, projectFinish());
  if (date.is_special() || finish.is_special() || finish < date) {
    return 0;
  }
  return whole_days(date, finish);
}

std::int32_t Storepoint::workingDaysRemaining(ptime date) const {
  return working_days(defaultCalendar_, date, calendarDaysRemaining(date));
}

std::size_t Storepoint::completedActivityCount() const {
  return static_cast<std::size_t>(std::count_if(activities_.begin(), activities_.end(), [](const auto& activity) {
    if (!activity->isStarted() || lacks_date(activity->actualStart())) {
      return false;
    }
    return is_start_only_type(activity->getType()) || !lacks_date(activity->actualNext());
  }));
}

std::size_t Storepoint::inProgressActivityCount(std::span<const Activity* const> activities) const {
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

std::int64_t Storepoint::originalDurationDays() const {
  std::int64_t total = 0;
  for (const auto& activity : activities_) {
    const ptime start = activity->currentStart();
    if (start.is_special()) {
      continue;
    }
    try {
      total += whole_days(start, add_span(start, activity->getOriginalDuration()));
    } catch (const std::exception&) {
      // A duration reaching beyond the date range counts nothing.
    }
  }
  return total;
}

std::int64_t Storepoint::remainingDurationDays() const {
  std::int64_t total = 0;
  for (const auto& activity : activities_) {
    const ptime end = activity->currentNext();
    if (end.is_special() || is_zero_duration_type(activity->getType()) || activity->isFinished()) {
      continue;
    }
    try {
      total += whole_days(subtract_span(end, activity->getRemainingDuration()), end);
    } catch (const std::exception&) {
      // A duration reaching beyond the date range counts nothing.
    }
  }
  return total;
}

double Storepoint::durationPercentComplete() const {
  const std::int64_t original = originalDurationDays();
  if (original == 0) {
    return 0.0;
  }
  const double done = 1.0 - static_cast<double>(remainingDurationDays()) / static_cast<double>(original);
  return std::clamp(done, 0.0, 1.0);
}

} // namespace tvx
