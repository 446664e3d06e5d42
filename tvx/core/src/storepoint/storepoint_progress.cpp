// Progressing a storepoint as scheduled.

#include "tvx/core/storepoint/storepoint.hpp"

#include "activity_index.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/program_calendars.hpp"

namespace tvx {

namespace {

using boost::posix_time::ptime;

// Both helpers compare order keys, so special date values take their place from the key and not
// from ptime's own operators.
bool later(ptime a, ptime b) { return date_time_order_key(a) > date_time_order_key(b); }
bool not_later(ptime a, ptime b) { return date_time_order_key(a) <= date_time_order_key(b); }

BaseSpan larger(BaseSpan a, BaseSpan b) { return a < b ? b : a; }
BaseSpan smaller(BaseSpan a, BaseSpan b) { return b < a ? b : a; }

} // namespace

// ---- Update range ----

bool Storepoint::isInUpdateRange(const Activity& activity, const Storepoint* previous) const {
  if (activity.isInProgress()) {
    return true;
  }
  // Tested after the in-progress case, so from here on only activities that are neither in
  // progress nor complete remain.
  if (activity.isComplete()) {
    return false;
  }
  const ptime previous_date = previous ? previous->getDataDate() : start_;
  // The earlier of the two dates opens the range, so a previous storepoint with a later data date
  // cannot turn it round. With 1 March before and 1 April now, 10 to 20 March is in range, while a
  // finish on 20 February or a start on 1 April is out.
  const ptime range_start = date_time_order_key(previous_date) < date_time_order_key(dataDate_) ? previous_date : dataDate_;
  return date_time_order_key(activity.currentStart()) < date_time_order_key(dataDate_) &&
         !(date_time_order_key(activity.currentFinish()) < date_time_order_key(range_start));
}

// ---- Updating on schedule ----

void Storepoint::updateOnSchedule(ptime date) {
  countChange();
  for (const auto& owned : activities_) {
    Activity& activity = *owned;
    // An activity that starts exactly on the date is still updated.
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

    // Comes first because the steps below ask whether the activity is started and measure from its
    // actual start.
    if (!activity.isStarted()) {
      activity.setActualStart(activity.currentStart());
    }
    const ptime end = activity.currentNext();
    if (not_later(end, date)) {
      // A start-only type is judged by its actual start alone; other types also need an actual
      // next.
      const bool unfinished = is_start_only_type(activity.getType())
                                  ? activity.actualStart().is_special()
                                  : activity.actualNext().is_special() || activity.actualStart().is_special();
      if (unfinished) {
        activity.setActualNext(end);
      }
    }

    BaseSpan actual = zero;
    if (activity.isStarted() && activity.isFinished()) {
      actual = working(activity.actualStart(), activity.actualNext());
    } else if (activity.isStarted()) {
      // The floor at zero keeps a negative measure out of the actual duration.
      actual = larger(zero, working(activity.actualStart(), date));
    }
    activity.setActualDuration(actual);

    if (activity.isInProgress()) {
      // An end already before the date leaves nothing remaining; otherwise the working time from
      // date to end counts, never more than the at-completion duration.
      BaseSpan remaining = date_time_order_key(end) < date_time_order_key(date) ? zero : larger(zero, working(date, end));
      remaining = smaller(remaining, activity.getAtCompletionDuration());
      activity.setRemainingDuration(remaining, 1);
    }
  }
  countRevision();
}

} // namespace tvx
