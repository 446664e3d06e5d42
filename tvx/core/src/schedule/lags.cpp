/*
 * Moves dates by relationship lags, forwards or backwards, and shortens lags by the time that
 * progress has already used. The same templates serve Calendar and ScheduleCalendar: lag_calendar
 * picks the calendar an option names, and the apply and remove functions count on it. Calendar
 * days have no calendar, so they are handled as plain spans before that pointer is used. Both
 * public forms of reduce_lags on PredecessorProgress end in reduce_lags_on, which yields one lag
 * for the predecessor's start side and one for its finish side.
 */
#include "tvx/core/schedule/lags.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/schedule/schedule_calendar.hpp"
#include "tvx/core/schedule/working_time_between.hpp"
#include "tvx/core/utilities/log.hpp"

#include <limits>

namespace tvx {

namespace {

bool is_known(LagCalendar option) {
  return option == LagCalendar::Successor || option == LagCalendar::Predecessor || option == LagCalendar::Default ||
         option == LagCalendar::CalendarDays;
}

// The working time between two dates on a calendar or a run's view of it.
BaseSpan used_time(Calendar& calendar, DateTime from, DateTime to, BaseUnit unit) {
  return working_time_between(calendar, from, to, unit);
}
BaseSpan used_time(ScheduleCalendar& calendar, DateTime from, DateTime to, BaseUnit unit) {
  return calendar.workingTimeBetween(from, to, unit);
}

// The lag less the time used up since `since`, not below zero.
template <class Cal>
BaseSpan reduced(BaseSpan lag, DateTime since, DateTime scheduleDate, Cal* calendar) {
  // A null calendar, which lag_calendar gives for calendar days, means elapsed time is counted
  // instead of working time.
  const BaseSpan used = calendar ? used_time(*calendar, since, scheduleDate, lag.unit)
                                 : span_between(since, scheduleDate, lag.unit);
  // The subtraction is done in 64 bits so that it cannot overflow the 32-bit count. A lag of 5
  // days with 3 used leaves 2; with 7 used it gives -2, which becomes 0. A negative lag that gets
  // here also ends at 0.
  const std::int64_t left = std::int64_t{lag.count} - used.count;
  if (left < 0) {
    return BaseSpan{0, lag.unit};
  }
  return BaseSpan{static_cast<std::int32_t>(left), lag.unit};
}

} // namespace

// Returns null for CalendarDays, so callers must deal with that option before they dereference the
// result. A value outside the enumeration falls through to the successor's calendar.
template <class Cal>
Cal* lag_calendar(LagCalendar option, Cal& predecessor, Cal& successor, Cal& defaultCalendar) {
  switch (option) {
  case LagCalendar::Successor:
    return &successor;
  case LagCalendar::Predecessor:
    return &predecessor;
  case LagCalendar::Default:
    return &defaultCalendar;
  case LagCalendar::CalendarDays:
    return nullptr;
  }
  return &successor;
}

template <class Cal>
DateTime apply_start_lag(DateTime date, BaseSpan lag, LagCalendar option, Cal& predecessor, Cal& successor,
                         Cal& defaultCalendar) {
  if (!is_known(option)) {
    TVX_LOG_ERROR("Trying to apply start lag with unhandled LagCalendar option");
    return successor.finishFromStart(date, lag);
  }
  if (option == LagCalendar::CalendarDays) {
    return add_span(date, lag);
  }
  // Counting zero working time could still move the date, for example from a Monday start back to
  // Friday's end, so a zero start lag returns the date as it is.
  if (lag.count == 0) {
    return date;
  }
  return lag_calendar(option, predecessor, successor, defaultCalendar)->finishFromStart(date, lag);
}

// Unlike a start lag, a zero lag is still counted on the calendar here, so the result may fall
// before the date given. The forward pass corrects for that in link_candidates.
template <class Cal>
DateTime apply_finish_lag(DateTime date, BaseSpan lag, LagCalendar option, Cal& predecessor, Cal& successor,
                          Cal& defaultCalendar) {
  if (!is_known(option)) {
    TVX_LOG_ERROR("Trying to apply finish lag with unhandled LagCalendar option");
    return successor.finishFromStart(date, lag);
  }
  if (option == LagCalendar::CalendarDays) {
    return add_span(date, lag);
  }
  return lag_calendar(option, predecessor, successor, defaultCalendar)->finishFromStart(date, lag);
}

template <class Cal>
DateTime remove_lag_counted(DateTime date, BaseSpan lag, LagCalendar option, Cal& predecessor, Cal& successor,
                            Cal& defaultCalendar) {
  if (option == LagCalendar::CalendarDays) {
    return subtract_span(date, lag);
  }
  // The lag is negated and counted as working time, so a positive lag moves the date back and a
  // negative one moves it forward.
  return lag_calendar(option, predecessor, successor, defaultCalendar)->addWorkingTime(date, negated(lag));
}

// The edits count on the calendars themselves, the scheduler's passes on a
// run's calendars.
template Calendar* lag_calendar(LagCalendar, Calendar&, Calendar&, Calendar&);
// The templates are defined in this source file, so other files can link only to the
// instantiations listed here. A further calendar type needs its own set.
template DateTime apply_start_lag(DateTime, BaseSpan, LagCalendar, Calendar&, Calendar&, Calendar&);
template DateTime apply_finish_lag(DateTime, BaseSpan, LagCalendar, Calendar&, Calendar&, Calendar&);
template DateTime remove_lag_counted(DateTime, BaseSpan, LagCalendar, Calendar&, Calendar&, Calendar&);
template ScheduleCalendar* lag_calendar(LagCalendar, ScheduleCalendar&, ScheduleCalendar&, ScheduleCalendar&);
template DateTime apply_start_lag(DateTime, BaseSpan, LagCalendar, ScheduleCalendar&, ScheduleCalendar&, ScheduleCalendar&);
template DateTime apply_finish_lag(DateTime, BaseSpan, LagCalendar, ScheduleCalendar&, ScheduleCalendar&, ScheduleCalendar&);
template DateTime remove_lag_counted(DateTime, BaseSpan, LagCalendar, ScheduleCalendar&, ScheduleCalendar&,
                                     ScheduleCalendar&);

ReducedLags reduce_lags(BaseSpan lag, const Activity& predecessor, const SchedulingOptions& options,
                        DateTime scheduleDate, Calendar* lagCalendar) {
  const PredecessorProgress progress{predecessor.isStarted(), predecessor.isFinished(), predecessor.actualStart(),
                                     predecessor.actualNext()};
  return reduce_lags(lag, progress, options, scheduleDate, lagCalendar);
}

namespace {

// Both sides begin as the full lag and are shortened independently. Nothing is shortened unless
// the status is taken on the current date or the data date is in use, and the schedule date is an
// ordinary date.
template <class Cal>
ReducedLags reduce_lags_on(BaseSpan lag, const PredecessorProgress& predecessor, const SchedulingOptions& options,
                           DateTime scheduleDate, Cal* lagCalendar) {
  ReducedLags lags{lag, lag};
  // A zero lag has nothing to use up (a reduced lag is never below zero):
  // most relationships need no working time counted.
  if (lag.count == 0 || (options.statusOn != StatusOn::Current && !options.useDataDate) ||
      scheduleDate.is_special()) {
    return lags;
  }
  // The date comparison keeps the used time from running backwards: a start after the schedule
  // date leaves the lag whole.
  if (predecessor.started && !predecessor.actualStart.is_special() && scheduleDate >= predecessor.actualStart) {
    lags.startSide = reduced(lag, predecessor.actualStart, scheduleDate, lagCalendar);
  }
  // The finish side is measured from actualNext and needs a finished predecessor, so one still in
  // progress can have a shortened start side and a full finish side.
  if (predecessor.finished && !predecessor.actualNext.is_special() && scheduleDate >= predecessor.actualNext) {
    lags.finishSide = reduced(lag, predecessor.actualNext, scheduleDate, lagCalendar);
  }
  return lags;
}

} // namespace

ReducedLags reduce_lags(BaseSpan lag, const PredecessorProgress& predecessor, const SchedulingOptions& options,
                        DateTime scheduleDate, Calendar* lagCalendar) {
  return reduce_lags_on(lag, predecessor, options, scheduleDate, lagCalendar);
}

ReducedLags reduce_lags(BaseSpan lag, const PredecessorProgress& predecessor, const SchedulingOptions& options,
                        DateTime scheduleDate, ScheduleCalendar* lagCalendar) {
  return reduce_lags_on(lag, predecessor, options, scheduleDate, lagCalendar);
}

} // namespace tvx
