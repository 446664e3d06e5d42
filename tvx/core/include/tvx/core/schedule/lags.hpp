#pragma once

#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/storepoint/scheduling_options.hpp"
#include "tvx/core/time/span.hpp"

namespace tvx {

class Activity;
class Calendar;
class ScheduleCalendar;

// The calendar that counts a relationship's lag under the option: the
// successor's calendar, the predecessor's or the storepoint's default; null
// for calendar days, which count plain time. An unknown option gives the
// successor's calendar.
template <class Cal>
Cal* lag_calendar(LagCalendar option, Cal& predecessor, Cal& successor, Cal& defaultCalendar);

// A date that a relationship turns into a start, moved by the lag (forward
// pass). On a calendar: a zero lag keeps the date, even on a non-working
// day; any other lag counts (lag - 1) working units from the date and then
// one unit of plain time. Calendar days: the date plus the lag in plain time.
// An unknown option is logged as an error and counts the lag on the
// successor's calendar as a finish does. Special dates come back unchanged.
template <class Cal>
DateTime apply_start_lag(DateTime date, BaseSpan lag, LagCalendar option, Cal& predecessor, Cal& successor,
                         Cal& defaultCalendar);

// A date that a relationship turns into a finish, moved by the lag: as
// apply_start_lag, except that a zero lag on a calendar also moves the date
// (back to the end of the preceding working unit).
template <class Cal>
DateTime apply_finish_lag(DateTime date, BaseSpan lag, LagCalendar option, Cal& predecessor, Cal& successor,
                          Cal& defaultCalendar);

// The backward pass's counterpart of both: a successor's date moved back by
// the lag, on the same calendar and by the same rule that moved the
// predecessor's date forward, so that a relationship that drives in the
// forward pass leaves no float behind and never makes negative float. A zero
// lag keeps the date; calendar days subtract plain time; any other lag goes
// back `lag` working units from the first working unit at or after the date.
template <class Cal>
DateTime remove_lag_counted(DateTime date, BaseSpan lag, LagCalendar option, Cal& predecessor, Cal& successor,
                            Cal& defaultCalendar);
// Most lags are zero: they are answered here, without a call; the others
// are counted by remove_lag_counted.
template <class Cal>
[[gnu::always_inline]] inline DateTime remove_lag(DateTime date, BaseSpan lag, LagCalendar option, Cal& predecessor,
                                                  Cal& successor, Cal& defaultCalendar) {
  if (lag.count == 0 && option != LagCalendar::CalendarDays) {
    return date;
  }
  return remove_lag_counted(date, lag, option, predecessor, successor, defaultCalendar);
}

// Each of these is defined, in lags.cpp only, for Calendar (the edits) and
// ScheduleCalendar (a run's calendars, the scheduler's passes).
extern template Calendar* lag_calendar(LagCalendar, Calendar&, Calendar&, Calendar&);
extern template ScheduleCalendar* lag_calendar(LagCalendar, ScheduleCalendar&, ScheduleCalendar&, ScheduleCalendar&);
extern template DateTime apply_start_lag(DateTime, BaseSpan, LagCalendar, Calendar&, Calendar&, Calendar&);
extern template DateTime apply_start_lag(DateTime, BaseSpan, LagCalendar, ScheduleCalendar&, ScheduleCalendar&,
                                         ScheduleCalendar&);
extern template DateTime apply_finish_lag(DateTime, BaseSpan, LagCalendar, Calendar&, Calendar&, Calendar&);
extern template DateTime apply_finish_lag(DateTime, BaseSpan, LagCalendar, ScheduleCalendar&, ScheduleCalendar&,
                                          ScheduleCalendar&);
extern template DateTime remove_lag_counted(DateTime, BaseSpan, LagCalendar, Calendar&, Calendar&, Calendar&);
extern template DateTime remove_lag_counted(DateTime, BaseSpan, LagCalendar, ScheduleCalendar&, ScheduleCalendar&,
                                            ScheduleCalendar&);

// The two lags a relationship carries once progress on its predecessor has
// used part of it: the start side (for SS and SF relationships) and the finish
// side (for FS and FF).
struct ReducedLags {
  BaseSpan startSide;
  BaseSpan finishSide;

  // The side a relationship of the type counts from: the start side for SS
  // and SF, the finish side for FS and FF.
  BaseSpan forType(RelationshipType type) const {
    return type == RelationshipType::StartToStart || type == RelationshipType::StartToFinish ? startSide
                                                                                            : finishSide;
  }

  friend bool operator==(const ReducedLags&, const ReducedLags&) = default;
};

// Both reduced lags of a relationship. Progress counts under status on
// current, or with the data date applied. The start side loses the working
// time from the predecessor's actual start to the schedule date once the
// predecessor has started (a finish milestone or flag: once finished); the
// finish side loses the working time from its actual finish to the schedule
// date once it has finished. Working time is counted on the lag calendar in
// the lag's unit (null: plain time); a schedule date before the actual date
// reduces nothing, and a reduced lag below zero becomes zero. Computed once
// per relationship and used by both passes.
ReducedLags reduce_lags(BaseSpan lag, const Activity& predecessor, const SchedulingOptions& options,
                        DateTime scheduleDate, Calendar* lagCalendar);

// What the lag reduction reads of the predecessor: its states (a finish
// milestone or flag is started once finished) and its actual start and end.
struct PredecessorProgress {
  bool started = false;
  bool finished = false;
  DateTime actualStart;
  DateTime actualNext;
};

ReducedLags reduce_lags(BaseSpan lag, const PredecessorProgress& predecessor, const SchedulingOptions& options,
                        DateTime scheduleDate, Calendar* lagCalendar);
// The same counted on a run's view of the lag calendar, as the scheduler does.
ReducedLags reduce_lags(BaseSpan lag, const PredecessorProgress& predecessor, const SchedulingOptions& options,
                        DateTime scheduleDate, ScheduleCalendar* lagCalendar);

} // namespace tvx
