// The backward pass: late and late-path periods, free, total and path
// floats, and the move of as-late-as-possible activities.

#include "tvx/core/schedule/backward_pass.hpp"

#include "pass_support.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/schedule/lags.hpp"
#include "tvx/core/schedule/schedule_calendar.hpp"
#include "tvx/core/schedule/schedule_dates.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/monotonic_clock.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace tvx {

using schedule_detail::is_ordinary;
using schedule_detail::relationship_progressed;

namespace {

const DateTime missing_late(boost::posix_time::pos_infin);

DateTime end_of(DateTime last) { return last.is_special() ? last : last + boost::posix_time::microseconds(1); }

// The late finishes an activity gets from the project's ends alone depend
// only on its calendar: worked out once for each calendar of the run.
class ProjectEndFinishes {
public:
  struct Finishes {
    DateTime early;
    DateTime earlyPath;
  };

  ProjectEndFinishes(const ProjectEnds& ends, BaseUnit unit) : ends_(ends), zero_{0, unit} {}

  const Finishes& of(ScheduleCalendar& calendar) {
    for (const auto& [known, finishes] : known_) {
      if (known == &calendar) {
        return finishes;
      }
    }
    const DateTime early = calendar.finishFromStart(ends_.early, zero_);
    const DateTime early_path =
        ends_.earlyPath == ends_.early ? early : calendar.finishFromStart(ends_.earlyPath, zero_);
    return known_.emplace_back(&calendar, Finishes{early, early_path}).second;
  }

private:
  ProjectEnds ends_;
  BaseSpan zero_;
  std::vector<std::pair<const ScheduleCalendar*, Finishes>> known_;
};

} // namespace

ProjectEnds project_ends(const ProjectFinishes& finishes) {
  return ProjectEnds{end_of(finishes.early), end_of(finishes.earlyPath)};
}

namespace {

// The successor's dates one outgoing relationship reads: its late start and
// finish and its early start and finish as the relationship sees them.
struct SuccessorDates {
  DateTime lateStart;
  DateTime lateFinish;
  DateTime earlyStart;
  DateTime earlyFinish;
};

// The dates from the successor's late and early periods (or, for a
// relationship that progress override measures from the schedule date, from
// the project end).
SuccessorDates successor_dates(const ScheduleRun& run, const RunSuccessorLink& link, bool progressed,
                               const SchedulePeriod& late, const SchedulePeriod& early, DateTime projectEnd) {
  if (progressed) {
    return SuccessorDates{projectEnd, projectEnd, run.scheduleDate(), run.scheduleDate()};
  }
  SuccessorDates dates{late.begin, late.end, early.begin, early.end};
  if (link.successorFinishOnly &&
      (link.type == RelationshipType::StartToStart || link.type == RelationshipType::FinishToStart)) {
    // A finish milestone's instant is the end of a working unit: a start
    // the relationship gives it may be as late as the next working start,
    // which ends the same unit, so its own predecessors are not pushed
    // into negative float across a non-working stretch of its calendar.
    ScheduleCalendar& timing = *run.activity(link.successor).timing;
    dates.lateStart = timing.nextWorkingStart(dates.lateStart, run.unit());
    dates.earlyStart = timing.nextWorkingStart(dates.earlyStart, run.unit());
  }
  return dates;
}

// Narrows the bounds of activity `a` by one outgoing relationship; the free
// float limits only when asked for.
void apply_successor(const ScheduleRun& run, const RunActivity& a, const RunSuccessorLink& link,
                     ScheduleCalendar& calendar, bool contiguous, const SuccessorDates& dates, bool limits,
                     BackwardBounds& bounds) {
  const BaseSpan remaining = a.remaining;
  const LagCalendar option = run.options().lagCalendar;
  ScheduleCalendar& fallback = run.defaultCalendar();
  // Lags are taken back on the calendar, and by the rule, that the forward
  // pass counted them with.
  const auto back = [&](DateTime date, BaseSpan lag) {
    return remove_lag(date, lag, option, *a.calendar, *link.successorCalendar, fallback);
  };
  switch (link.type) {
  case RelationshipType::StartToStart:
  case RelationshipType::StartToFinish: {
    const bool to_start = link.type == RelationshipType::StartToStart;
    bounds.lateStart =
        earlier_date(bounds.lateStart, back(to_start ? dates.lateStart : dates.lateFinish, link.reduced));
    bounds.lateFinish = earlier_date(bounds.lateFinish, calendar.finishFromStart(bounds.lateStart, remaining));
    if (limits) {
      bounds.startLimit =
          earlier_date(bounds.startLimit, back(to_start ? dates.earlyStart : dates.earlyFinish, link.lag));
    }
    break;
  }
  case RelationshipType::FinishToStart:
  case RelationshipType::FinishToFinish: {
    const bool to_start = link.type == RelationshipType::FinishToStart;
    const BaseSpan lag = link.reduced;
    bounds.lateFinish = earlier_date(
        bounds.lateFinish,
        calendar.previousWorkingEnd(back(to_start ? dates.lateStart : dates.lateFinish, lag), lag.unit));
    if (contiguous) {
      bounds.lateStart = earlier_date(bounds.lateStart, calendar.addWorkingTime(bounds.lateFinish, negated(remaining)));
    }
    if (limits && to_start) {
      bounds.finishLimit = earlier_date(bounds.finishLimit, back(dates.earlyStart, link.lag));
    } else if (limits) {
      ScheduleCalendar* lag_on = lag_calendar(option, *a.calendar, *link.successorCalendar, fallback);
      const DateTime limit = lag_on ? lag_on->finishFromStart(dates.earlyFinish, negated(link.lag))
                                    : subtract_span(dates.earlyFinish, link.lag);
      bounds.finishLimit = earlier_date(bounds.finishLimit, limit);
    }
    break;
  }
  }
}

// A milestone's late start and finish are one instant.
void join_zero_duration(const RunActivity& a, BackwardBounds& bounds) {
  if (a.zeroInDays) {
    if (is_finish_only_type(a.type)) {
      bounds.lateStart = bounds.lateFinish;
    } else {
      bounds.lateFinish = bounds.lateStart;
    }
  }
}

// backward_step from both sources in one walk over the relationships; the
// path's free float limits are left unset. While every relationship so far
// read the same dates from both sources, the path bounds are the early
// bounds and are not counted again.
void backward_steps(const ScheduleRun& run, std::uint32_t position, ScheduleCalendar& calendar,
                    const ProjectEnds& ends, BackwardBounds& bounds, BackwardBounds& path) {
  bounds = BackwardBounds{missing_late, missing_late, missing_late, missing_late};
  path = bounds;
  const RunActivity& a = run.activity(position);
  const bool contiguous = run.contiguous(a);
  const bool override_progress = run.progressOverride();
  const bool same_ends = ends.early == ends.earlyPath;
  bool together = true;
  for (const RunSuccessorLink& link : run.successorLinks(position)) {
    const ScheduleRecord& sr = run.record(link.successor);
    if (sr.earlyDates.begin.is_not_a_date_time()) {
      // An activity with missing dates limits none of them.
      continue;
    }
    const bool progressed =
        override_progress &&
        relationship_progressed(link.type, a.started, a.finished, link.successorStarted, link.successorFinished);
    apply_successor(run, a, link, calendar, contiguous,
                    successor_dates(run, link, progressed, sr.lateDates, sr.earlyDates, ends.early), true, bounds);
    const bool same_dates =
        progressed ? same_ends : sr.lateDates == sr.latePathDates && sr.earlyDates == sr.earlyPathDates;
    if (together && same_dates) {
      path.lateStart = bounds.lateStart;
      path.lateFinish = bounds.lateFinish;
      continue;
    }
    together = false;
    apply_successor(run, a, link, calendar, contiguous,
                    successor_dates(run, link, progressed, sr.latePathDates, sr.earlyPathDates, ends.earlyPath),
                    false, path);
  }
  join_zero_duration(a, bounds);
  join_zero_duration(a, path);
}

} // namespace

BackwardBounds backward_step(const ScheduleRun& run, std::uint32_t position, ScheduleCalendar& calendar, int source,
                             const ProjectEnds& ends) {
  BackwardBounds bounds{missing_late, missing_late, missing_late, missing_late};
  const RunActivity& a = run.activity(position);
  const bool contiguous = run.contiguous(a);

  // Hammocks follow their predecessors and are not among the successor
  // links.
  for (const RunSuccessorLink& link : run.successorLinks(position)) {
    const ScheduleRecord& sr = run.record(link.successor);
    if (sr.earlyDates.begin.is_not_a_date_time()) {
      // An activity with missing dates limits none of them.
      continue;
    }
    const bool progressed =
        run.progressOverride() &&
        relationship_progressed(link.type, a.started, a.finished, link.successorStarted, link.successorFinished);
    const SuccessorDates dates =
        source == 0 ? successor_dates(run, link, progressed, sr.lateDates, sr.earlyDates, ends.early)
                    : successor_dates(run, link, progressed, sr.latePathDates, sr.earlyPathDates, ends.earlyPath);
    apply_successor(run, a, link, calendar, contiguous, dates, true, bounds);
  }
  join_zero_duration(a, bounds);
  return bounds;
}

LateConstraintDates late_constraint_dates(const ScheduleRun& run, const RunActivity& activity, ScheduleCalendar& calendar) {
  LateConstraintDates dates{missing_late, missing_late, missing_late, missing_late};
  const Constraint& constraint = activity.constraint;
  const BaseUnit u = run.unit();
  if (const auto* kind = std::get_if<constraints::StartNoLater>(&constraint)) {
    dates.start = calendar.nextWorkingStart(kind->date, u);
    dates.finish = calendar.finishFromStart(dates.start, activity.duration);
  } else if (const auto* kind = std::get_if<constraints::FinishNoLater>(&constraint)) {
    dates.finish = calendar.nextWorkingEnd(midnight_of(kind->date), u);
    dates.start = calendar.addWorkingTime(dates.finish, negated(activity.duration));
  }
  return dates;
}

LateConstraintDates mandatory_late_dates(const ScheduleRun& run, const RunActivity& activity, ScheduleCalendar& calendar) {
  LateConstraintDates dates{missing_late, missing_late, missing_late, missing_late};
  if (!run.appliesConstraints()) {
    return dates;
  }
  const Constraint& constraint = activity.constraint;
  const BaseUnit u = run.unit();
  if (const auto* kind = std::get_if<constraints::MustStartOn>(&constraint)) {
    const DateTime start = calendar.nextWorkingStart(kind->date, u);
    if (!activity.started) {
      dates.start = start;
      dates.startOverride = start;
    }
    if (!activity.finished) {
      dates.finish = calendar.finishFromStart(start, activity.duration);
    }
  } else if (const auto* kind = std::get_if<constraints::MustFinishOn>(&constraint)) {
    const DateTime finish = calendar.nextWorkingEnd(midnight_of(kind->date), u);
    if (!activity.finished) {
      dates.finish = finish;
      dates.finishOverride = finish;
    }
    if (!activity.started && run.contiguous(activity)) {
      dates.start = calendar.addWorkingTime(finish, negated(activity.duration));
    }
  }
  return dates;
}

namespace {

// One activity's step of the backward pass: its late and late-path periods,
// its floats, and an as-late-as-possible activity's move.
void backward_activity(ScheduleRun& run, std::uint32_t position, const ProjectEnds& ends,
                       ProjectEndFinishes& end_finishes) {
  const BaseUnit u = run.unit();
  const BaseSpan zero{0, u};
  const bool interruptible = run.options().progressContinuity == ProgressContinuity::Interruptible;
  const RunActivity& a = run.activity(position);
  ScheduleRecord& record = run.record(position);
  ScheduleOwnRecord& own = run.ownRecord(position);
  ScheduleCalendar& calendar = *a.timing;
  const BaseSpan remaining = a.remaining;

  // Defaults from the project's end.
  const ProjectEndFinishes::Finishes& finishes = end_finishes.of(calendar);
  const DateTime lf0 = finishes.early;
  const DateTime ls0 = calendar.addWorkingTime(ends.early, negated(remaining));
  const DateTime lf1 = finishes.earlyPath;
  const DateTime ls1 =
      ends.early == ends.earlyPath ? ls0 : calendar.addWorkingTime(ends.earlyPath, negated(remaining));

  BackwardBounds bounds;
  BackwardBounds path;
  backward_steps(run, position, calendar, ends, bounds, path);
  const LateConstraintDates constraint = late_constraint_dates(run, a, calendar);
  const LateConstraintDates mandatory = mandatory_late_dates(run, a, calendar);

  DateTime ls = earlier_date(earlier_date(ls0, bounds.lateStart), constraint.start);
  DateTime lf = earlier_date(earlier_date(lf0, bounds.lateFinish), constraint.finish);
  DateTime lsp = earlier_date(ls1, path.lateStart);
  DateTime lfp = earlier_date(lf1, path.lateFinish);
  if (is_ordinary(mandatory.start)) {
    ls = mandatory.start;
  }
  if (is_ordinary(mandatory.finish)) {
    lf = mandatory.finish;
  }
  if (interruptible) {
    // Interrupted work still needs its remaining duration before the late
    // finish.
    ls = earlier_date(ls, calendar.addWorkingTime(lf, negated(remaining)));
    lsp = earlier_date(lsp, calendar.addWorkingTime(lfp, negated(remaining)));
  }
  if (is_finish_only_type(a.type)) {
    ls = lf;
    lsp = lfp;
  } else if (is_start_only_type(a.type)) {
    lf = ls;
    lfp = lsp;
  }
  record.lateDates = SchedulePeriod{ls, lf};
  record.latePathDates = SchedulePeriod{lsp, lfp};

  // Free float: how far the early dates may move before a successor's
  // early dates (or a mandatory date) move.
  const DateTime start_limit = is_ordinary(mandatory.startOverride)
                                   ? mandatory.startOverride
                                   : earlier_date(bounds.startLimit, ls0);
  const DateTime finish_limit = is_ordinary(mandatory.finishOverride)
                                    ? mandatory.finishOverride
                                    : earlier_date(bounds.finishLimit, lf0);
  const DateTime es = record.earlyDates.begin;
  const DateTime ef = record.earlyDates.end;
  BaseSpan free_float = std::max(std::min(calendar.workingTimeBetween(es, start_limit, u),
                                          calendar.workingTimeBetween(ef, finish_limit, u)),
                                 zero);

  if (std::holds_alternative<constraints::AsLateAsPossible>(a.constraint)) {
    DateTime ns = calendar.addWorkingTime(es, free_float);
    DateTime nf = calendar.finishFromStart(ef, free_float);
    if (is_finish_only_type(a.type)) {
      ns = nf;
    } else if (is_start_only_type(a.type)) {
      nf = ns;
    }
    if (!a.complete()) {
      record.earlyDates = SchedulePeriod{ns, nf};
    }
    free_float = zero;
  }
  own.freeFloat = free_float;

  if (!a.complete()) {
    const DateTime moved_es = record.earlyDates.begin;
    const DateTime moved_ef = record.earlyDates.end;
    own.totalFloat = std::min({calendar.workingTimeBetween(moved_es, ls, u),
                                  calendar.workingTimeBetween(moved_ef, lf, u),
                                  calendar.workingTimeBetween(moved_ef, ends.early, u)});
  } else {
    // A complete activity measures from its actual finish on its own
    // calendar.
    const DateTime actual_finish = a.actualNext;
    own.totalFloat = std::min(a.calendar->workingTimeBetween(actual_finish, lf, u) + 1,
                                 a.calendar->workingTimeBetween(actual_finish, ends.early, u));
  }
  own.pathFloat =
      std::min(calendar.workingTimeBetween(record.earlyPathDates.begin, record.latePathDates.begin, u),
               calendar.workingTimeBetween(record.earlyPathDates.end, record.latePathDates.end, u));
}

} // namespace

void backward_activity_step(ScheduleRun& run, std::uint32_t position, const ProjectEnds& ends) {
  ProjectEndFinishes end_finishes(ends, run.unit());
  backward_activity(run, position, ends, end_finishes);
}

void backward_pass(ScheduleRun& run, const ProjectFinishes& finishes) {
  const std::int64_t started = monotonic_ns();
  const ProjectEnds ends = project_ends(finishes);
  ProjectEndFinishes end_finishes(ends, run.unit());

  // The successors' records, and the successor links of an activity, lie
  // anywhere in memory: the links of an activity twice the distance ahead
  // are asked for first, then the records its successors' periods are read
  // from for the activity the distance ahead.
  constexpr std::size_t distance = schedule_detail::prefetch_distance;
  for (std::size_t i = run.size(); i-- > 0;) {
    if (i >= 2 * distance) {
      __builtin_prefetch(run.successorLinks(i - 2 * distance).data());
    }
    if (i >= distance) {
      for (const RunSuccessorLink& ahead : run.successorLinks(i - distance)) {
        __builtin_prefetch(&run.record(ahead.successor));
      }
    }
    backward_activity(run, static_cast<std::uint32_t>(i), ends, end_finishes);
  }
  TVX_LOG_INFO("Backward Pass       {:8} ms", milliseconds_since(started));
}

} // namespace tvx
