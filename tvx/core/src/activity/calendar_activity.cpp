// Edits of an activity's dates and durations through its calendar.

#include "tvx/core/activity/calendar_activity.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/program_calendars.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/clamp_to_int32.hpp"
#include "tvx/core/utilities/log.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace tvx {

namespace {

using boost::posix_time::ptime;

// In date-time order, an unset instant counts as later than every date.
bool earlier(ptime a, ptime b) { return date_time_order_key(a) < date_time_order_key(b); }

// The units done of a total for a fraction: rounded down for a positive
// total, up otherwise. Products of binary fractions carry noise (100 x 0.29
// is 28.999999999999996); a count within a billionth of a whole number is
// that number.
std::int64_t done_units(std::int32_t total, double fraction) {
  // Half of 7 is 3.5, which gives 3 done; for -7 it gives -3.
  const double x = static_cast<double>(total) * fraction;
  return static_cast<std::int64_t>(total > 0 ? std::floor(x + 1e-9) : std::ceil(x - 1e-9));
}

} // namespace

// An activity without any calendar works on the shared blank one, so callers need no null check.
Calendar& CalendarActivity::calendar() const {
  Calendar* own = activity_->getCalendar();
  return own ? *own : blank_calendar();
}

BaseUnit CalendarActivity::unit() const { return activity_->baseUnit(); }

BaseSpan CalendarActivity::workingTime(ptime start, ptime next) const {
  // An unset or infinite end has no working time to count, so the calendar is not asked.
  if (start.is_special() || next.is_special()) {
    return BaseSpan{0, unit()};
  }
  return calendar().workingDuration(Period(start, next, unit()));
}

// Reads the current dates and the original duration, so it has to run after an edit has settled
// both.
void CalendarActivity::updateAtCompletionDuration() {
  Activity& a = *activity_;
  a.setAtCompletionDuration(a.isUnstarted() ? a.getOriginalDuration()
                                            : workingTime(a.currentStart(), a.currentNext()));
}

// ---- Durations ----

bool CalendarActivity::setOriginalDuration(BaseSpan duration, LockMode mode) {
  // Stores the duration, then moves the dates to fit it. A started activity keeps its start and a
  // finished one keeps both dates.
  Activity& a = *activity_;
  if (duration.count < 0) {
    TVX_LOG_WARN("Attempt to set original duration to negative value {}", duration.count);
    return false;
  }
  const LockMode m = mode == LockMode::LockFinishElseDuration ? LockMode::LockFinish : mode;
  a.setOriginalDurationValue(duration);
  if (is_zero_duration_type(a.getType())) {
    a.setOriginalDurationValue(BaseSpan{0, unit()});
  }
  const BaseSpan od = a.getOriginalDuration();
  // LockStart moves only the next and LockFinish only the start. Other modes take both steps, and
  // the start goes first because the second step counts from it.
  if (m != LockMode::LockStart && !a.isStarted()) {
    a.setCurrentStartDate(calendar().addWorkingTime(a.currentNext(), negated(od)));
  }
  if (m != LockMode::LockFinish && !a.isFinished()) {
    a.setCurrentNextDate(calendar().finishFromStart(a.currentStart(), od));
  }
  // setOriginalDurationValue() carries along only a remaining duration that equalled the old
  // original; this covers one that differed.
  if (a.isUnstarted()) {
    a.setRemainingDuration(od, 1);
  }
  updateAtCompletionDuration();
  return true;
}

bool CalendarActivity::setRemainingDuration(BaseSpan duration) {
  Activity& a = *activity_;
  if (duration.count < 0) {
    TVX_LOG_ERROR("Attempt to set a negative remaining duration.");
    return false;
  }
  a.setRemainingDuration(duration, 1);
  if (a.isFinished()) {
    a.setRemainingDuration(BaseSpan{0, unit()}, 1);
    return true;
  }
  if (a.getRemainingDuration().count == 0 && !is_zero_duration_type(a.getType())) {
    // Unlike the plain setter, this finishes a hammock too.
    a.setActualNext(a.currentNext());
  }
  // This runs after a possible finish, so that the percent is already 100 in that case. Passing
  // false keeps the amount marked as calculated.
  if (!a.isCostToDateEntered()) {
    a.setCostToDate(a.getBudgetedCost() * a.getAtCompletionPercentComplete(), false);
  }
  return true;
}

bool CalendarActivity::setRemainingFromPercent(BaseSpan done, BaseSpan total) {
  Activity& a = *activity_;
  // A zero-duration type has a total of 0, so any positive count of done units makes the remaining
  // negative and the setter refuses it. The subtraction runs in 64 bits and is clamped, because
  // the difference of two 32-bit counts can overflow.
  const BaseSpan remaining = is_zero_duration_type(a.getType())
                                 ? BaseSpan{clamp_to_int32(-static_cast<std::int64_t>(done.count)), unit()}
                                 : BaseSpan{clamp_to_int32(static_cast<std::int64_t>(total.count) - done.count),
                                            total.unit};
  // A refused remaining duration refuses the percent edit as a whole.
  return a.setRemainingDuration(remaining, 1);
}

bool CalendarActivity::setAtCompletionPercentComplete(percent_t percent) {
  Activity& a = *activity_;
  if (a.isFinished()) {
    a.setRemainingDuration(BaseSpan{0, unit()}, 1);
    return true;
  }
  if (!(percent.value >= 0.0 && percent.value <= 1.0)) {
    TVX_LOG_WARN("Out of range At Completion Percent Complete: {}", percent_to_str(percent));
    return false;
  }
  // The done units come from the working time of the current period but are taken off the
  // at-completion duration. With 10 days in both, 0.25 gives 2 done and 8 remaining, where
  // Activity::setAtCompletionPercentComplete() would leave 7.
  const std::int32_t w = workingTime(a.currentStart(), a.currentNext()).count;
  const auto k = clamp_to_int32(done_units(w, percent.value));
  return setRemainingFromPercent(BaseSpan{k, unit()}, a.getAtCompletionDuration());
}

bool CalendarActivity::setOriginalDurationPercentComplete(percent_t percent) {
  Activity& a = *activity_;
  if (a.isFinished()) {
    a.setRemainingDuration(BaseSpan{0, unit()}, 1);
    return true;
  }
  if (!(percent.value >= 0.0 && percent.value <= 1.0)) {
    TVX_LOG_WARN("Out of range Original Duration Percent Complete: {}", percent_to_str(percent));
    return false;
  }
  const BaseSpan original = a.getOriginalDuration();
  // The original duration itself is the base here, so the current dates have no influence on the
  // result.
  const std::int32_t c = is_zero_duration_type(a.getType()) ? 0 : original.count;
  const auto k = clamp_to_int32(done_units(c, percent.value));
  return setRemainingFromPercent(BaseSpan{k, unit()}, BaseSpan{c, original.unit});
}

// ---- Dates ----

bool CalendarActivity::setCurrentStart(ptime start, LockMode mode) {
  Activity& a = *activity_;
  // A zero-duration type has no length to stretch, so the caller's mode is replaced by
  // LockDuration.
  LockMode m = is_zero_duration_type(a.getType()) ? LockMode::LockDuration : mode;
  if (start.is_not_a_date_time()) {
    TVX_LOG_WARN("Attempt to set current start to not_a_date_time. Aborting.");
    return false;
  }
  if (m == LockMode::LockStart || m == LockMode::LockStartElseDuration) {
    TVX_LOG_WARN("Attempt to set current start while locking current start. Aborting.");
    return false;
  }
  const ptime next = a.currentNext();
  // A start later than the next cannot keep the finish. LockFinishElseDuration then falls back to
  // moving the whole period, while plain LockFinish refuses the edit before anything is changed. A
  // start equal to the next is accepted.
  if (!next.is_special() && earlier(next, start) && m == LockMode::LockFinishElseDuration) {
    m = LockMode::LockDuration;
  } else if (m == LockMode::LockFinish && earlier(next, start)) {
    TVX_LOG_WARN("Attempt to set start while locking finish would result in negative duration. Aborting");
    return false;
  }
  a.setCurrentStartDate(start);
  // The actual start of a complete activity moves along with its current start.
  if (a.isComplete()) {
    a.setActualStart(a.currentStart());
  }
  if (m != LockMode::LockDuration) {
    if (a.isUnstarted()) {
      // The original duration becomes the working time of the edited period.
      setOriginalDuration(workingTime(a.currentStart(), a.currentNext()), LockMode::LockStart);
    }
    // With the finish locked, the next must not be counted anew from the original duration below.
    if (m == LockMode::LockFinish) {
      updateAtCompletionDuration();
      return true;
    }
  }
  // The next is counted forward from the new start by the original duration; a finished activity
  // keeps its next.
  if (!a.isFinished()) {
    a.setCurrentNextDate(calendar().finishFromStart(a.currentStart(), a.getOriginalDuration()));
  }
  updateAtCompletionDuration();
  return true;
}

bool CalendarActivity::setCurrentNext(ptime next, LockMode mode) {
  Activity& a = *activity_;
  TVX_LOG_INFO("Changing next for {} from {} to {}", a.getId(), cached_ptime_to_string(a.currentNext()),
               cached_ptime_to_string(next));
  LockMode m = is_zero_duration_type(a.getType()) ? LockMode::LockDuration : mode;
  if (next.is_not_a_date_time()) {
    TVX_LOG_WARN("Attempt to set current finish to not_a_date_time. Aborting.");
    return false;
  }
  if (m == LockMode::LockFinish || m == LockMode::LockFinishElseDuration) {
    TVX_LOG_WARN("Attempt to set current finish while locking current finish. Aborting.");
    return false;
  }
  const ptime start = a.currentStart();
  // The mirror of the check in setCurrentStart(): a next earlier than the start either moves the
  // whole period or is refused, depending on the mode.
  if (!start.is_special() && earlier(next, start) && m == LockMode::LockStartElseDuration) {
    m = LockMode::LockDuration;
  } else if (m == LockMode::LockStart && earlier(next, start)) {
    TVX_LOG_WARN("Attempt to set finish while locking start would result in negative duration. Aborting");
    return false;
  }
  a.setCurrentNextDate(next);
  // The actual finish has to follow, or it would differ from the current one just set.
  if (a.isFinished()) {
    a.setActualNextDate(a.currentNext());
  }
  if (m == LockMode::LockDuration) {
    // The start is counted back from the new next by the original duration. A started activity
    // keeps its start, so its period changes length instead.
    if (!a.isStarted()) {
      a.setCurrentStartDate(calendar().addWorkingTime(a.currentNext(), negated(a.getOriginalDuration())));
      if (a.isStarted()) {
        a.setActualStart(a.currentStart());
      }
    }
    updateAtCompletionDuration();
    return true;
  }
  // LockStart or LockStartElseDuration.
  if (a.isUnstarted()) {
    // The start is re-derived from the new next and the new duration.
    return setOriginalDuration(workingTime(a.currentStart(), a.currentNext()), LockMode::LockFinish);
  }
  if (a.isInProgress()) {
    // What remains is the new period less the work done, but at least one unit: 10 days with 4
    // done leave 6, while 3 days with 4 done would leave -1 and get 1. The minimum also keeps
    // setRemainingDuration() from refusing a negative value or finishing the activity at zero.
    const BaseSpan period = workingTime(a.currentStart(), a.currentNext());
    const std::int32_t actual = is_zero_duration_type(a.getType()) ? 0 : a.getActualDuration().count;
    const BaseSpan left{clamp_to_int32(static_cast<std::int64_t>(period.count) - actual), period.unit};
    const BaseSpan one{1, unit()};
    a.setRemainingDuration(left < one ? one : left, 1);
  }
  return true;
}

} // namespace tvx
