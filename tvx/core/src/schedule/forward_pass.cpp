// The forward pass: early and early-path periods and drivers.

#include "tvx/core/schedule/forward_pass.hpp"

#include "pass_support.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/schedule/lags.hpp"
#include "tvx/core/schedule/schedule_calendar.hpp"
#include "tvx/core/schedule/schedule_dates.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/monotonic_clock.hpp"

#include <utility>

namespace tvx {

using schedule_detail::is_ordinary;
using schedule_detail::relationship_progressed;

namespace {

const DateTime missing_early(boost::posix_time::neg_infin);

// Whether every predecessor's early-path period is its early period: the
// path candidates are then the early candidates.
bool path_equals_early(const ScheduleRun& run, std::uint32_t position) {
  for (const std::uint32_t index : run.incoming(position)) {
    const ScheduleRecord& record = run.record(run.link(index).predecessor);
    if (!(record.earlyDates == record.earlyPathDates)) {
      return false;
    }
  }
  return true;
}

void append_drivers(std::vector<std::uint32_t>& drivers, const DriverList& list, DateTime chosen) {
  if (!list.empty() && list.latest() == chosen) {
    drivers.insert(drivers.end(), list.relationships().begin(), list.relationships().end());
  }
}

} // namespace

namespace {

// The candidates one relationship gives its successor `a` from the
// predecessor's period [ps, pf): a start (for SF and FF only when the
// activity is contiguous) and a finish.
struct LinkCandidates {
  DateTime start;
  DateTime finish;
  bool hasStart = false;
};

LinkCandidates link_candidates(const ScheduleRun& run, const RunLink& link, ScheduleCalendar& predecessorCalendar,
                               const RunActivity& a, ScheduleCalendar& calendar, bool contiguous, DateTime ps,
                               DateTime pf) {
  const BaseUnit u = run.unit();
  const LagCalendar option = run.options().lagCalendar;
  LinkCandidates result;
  switch (link.type) {
  case RelationshipType::StartToStart:
  case RelationshipType::FinishToStart: {
    const bool from_start = link.type == RelationshipType::StartToStart;
    const BaseSpan lag = link.reduced.forType(link.type);
    const DateTime shifted =
        apply_start_lag(from_start ? ps : pf, lag, option, predecessorCalendar, *a.calendar, run.defaultCalendar());
    result.start = calendar.nextWorkingStart(shifted, u);
    result.hasStart = true;
    result.finish = calendar.finishFromStart(result.start, a.remaining);
    break;
  }
  case RelationshipType::StartToFinish:
  case RelationshipType::FinishToFinish: {
    const bool from_start = link.type == RelationshipType::StartToFinish;
    const DateTime from = from_start ? ps : pf;
    const BaseSpan lag = link.reduced.forType(link.type);
    const DateTime shifted = apply_finish_lag(from, lag, option, predecessorCalendar, *a.calendar, run.defaultCalendar());
    DateTime finish = calendar.nextWorkingEnd(subtract_span(shifted, BaseSpan{1, u}), u);
    // A zero lag must not let the finish fall before the predecessor's
    // date (counted back on another calendar, it can): the finish is then
    // the first end of a working unit at or after that date.
    if (lag.count == 0 && is_ordinary(finish) && is_ordinary(from) && finish < from) {
      finish = calendar.nextWorkingEnd(subtract_span(from, BaseSpan{1, u}), u);
    }
    result.finish = finish;
    if (contiguous) {
      result.start = calendar.addWorkingTime(finish, negated(a.remaining));
      result.hasStart = true;
    }
    break;
  }
  }
  return result;
}

// The predecessor's calendar as a lag reads it: only the predecessor option
// counts a lag on it, so under any other the successor's calendar stands in
// and the predecessor's run activity, elsewhere in memory, is not read.
ScheduleCalendar& predecessor_calendar(const ScheduleRun& run, const RunActivity& p, const RunActivity& a) {
  return run.options().lagCalendar == LagCalendar::Predecessor ? *p.calendar : *a.calendar;
}

bool is_start_type(RelationshipType type) {
  return type == RelationshipType::StartToStart || type == RelationshipType::FinishToStart;
}

// The latest of candidate dates, as DriverList::latest gives it, for the
// early-path dates, whose drivers nobody asks for.
class LatestCandidate {
public:
  void add(DateTime date) {
    if (date.is_not_a_date_time() || date.is_neg_infinity()) {
      return;
    }
    if (!any_ || tick_count(date) > tick_count(date_)) {
      date_ = date;
      any_ = true;
    }
  }
  DateTime latest() const { return any_ ? date_ : DateTime(boost::posix_time::neg_infin); }

private:
  DateTime date_;
  bool any_ = false;
};

// An activity without duration in days is one instant: its start and its
// finish relationships act on it alike.
template <class Candidates>
void join_instant(const RunActivity& a, Candidates& starts, Candidates& finishes) {
  if (!a.zeroInDays) {
    return;
  }
  if (is_finish_only_type(a.type)) {
    starts = finishes;
  } else {
    finishes = starts;
  }
}

// The early candidates of an activity that is no hammock, with the latest
// early-path start and finish, in one walk over its relationships: a
// relationship whose predecessor's early-path period is its early period (or
// that progress override measures from the schedule date) gives the path
// the candidates it gives the early dates, which are then counted once.
struct EarlyAndPath {
  DriverSet early;
  DateTime pathStart;
  DateTime pathFinish;
};

EarlyAndPath collect_early_and_path(const ScheduleRun& run, std::uint32_t position, ScheduleCalendar& calendar) {
  const RunActivity& a = run.activity(position);
  const bool override_progress = run.progressOverride();
  const bool contiguous = run.contiguous(a);
  EarlyAndPath result;
  DriverList& starts = result.early.starts;
  DriverList& finishes = result.early.finishes;
  LatestCandidate path_starts;
  LatestCandidate path_finishes;
  for (const std::uint32_t index : run.incoming(position)) {
    const RunLink& link = run.link(index);
    const RunActivity& p = run.activity(link.predecessor);
    const ScheduleRecord& pr = run.record(link.predecessor);
    const bool progressed = override_progress && relationship_progressed(link.type, p, a);
    const DateTime ps = progressed ? run.scheduleDate() : pr.earlyDates.begin;
    const DateTime pf = progressed ? run.scheduleDate() : pr.earlyDates.end;
    ScheduleCalendar& lag_from = predecessor_calendar(run, p, a);
    const LinkCandidates early = link_candidates(run, link, lag_from, a, calendar, contiguous, ps, pf);
    if (early.hasStart) {
      starts.add(early.start, index);
    }
    finishes.add(early.finish, index);
    const LinkCandidates path = progressed || pr.earlyDates == pr.earlyPathDates
                                    ? early
                                    : link_candidates(run, link, lag_from, a, calendar, contiguous,
                                                      pr.earlyPathDates.begin, pr.earlyPathDates.end);
    if (path.hasStart) {
      path_starts.add(path.start);
    }
    path_finishes.add(path.finish);
  }
  join_instant(a, starts, finishes);
  join_instant(a, path_starts, path_finishes);
  result.pathStart = path_starts.latest();
  result.pathFinish = path_finishes.latest();
  return result;
}

} // namespace

DriverSet collect_drivers(const ScheduleRun& run, std::uint32_t position, ScheduleCalendar& calendar, int source) {
  const RunActivity& a = run.activity(position);
  const bool override_progress = run.progressOverride();
  const bool contiguous = run.contiguous(a);
  DriverList all_starts;
  DriverList all_finishes;
  DriverList start_type_starts;
  DriverList finish_type_finishes;

  for (const std::uint32_t index : run.incoming(position)) {
    const RunLink& link = run.link(index);
    const RunActivity& p = run.activity(link.predecessor);
    const ScheduleRecord& pr = run.record(link.predecessor);
    const SchedulePeriod& period = source == 0 ? pr.earlyDates : pr.earlyPathDates;
    DateTime ps = period.begin;
    DateTime pf = period.end;
    if (override_progress && relationship_progressed(link.type, p, a)) {
      ps = run.scheduleDate();
      pf = run.scheduleDate();
    }
    const LinkCandidates candidates =
        link_candidates(run, link, predecessor_calendar(run, p, a), a, calendar, contiguous, ps, pf);
    if (candidates.hasStart) {
      all_starts.add(candidates.start, index);
    }
    all_finishes.add(candidates.finish, index);
    if (is_start_type(link.type)) {
      start_type_starts.add(candidates.start, index);
    } else {
      finish_type_finishes.add(candidates.finish, index);
    }
  }

  if (a.type == ActivityType::Hammock) {
    return DriverSet{std::move(start_type_starts), std::move(finish_type_finishes)};
  }
  join_instant(a, all_starts, all_finishes);
  return DriverSet{std::move(all_starts), std::move(all_finishes)};
}

SchedulePeriod early_constraint_dates(const ScheduleRun& run, const RunActivity& activity, ScheduleCalendar& calendar) {
  SchedulePeriod bounds{missing_early, missing_early};
  const Constraint& constraint = activity.constraint;
  const BaseUnit u = run.unit();
  if (const auto* kind = std::get_if<constraints::StartNoEarlier>(&constraint)) {
    bounds.begin = calendar.nextWorkingStart(kind->date, u);
    bounds.end = calendar.finishFromStart(bounds.begin, activity.duration);
  } else if (const auto* kind = std::get_if<constraints::FinishNoEarlier>(&constraint)) {
    bounds.end = calendar.nextWorkingEnd(midnight_of(kind->date), u);
    if (run.contiguous(activity)) {
      bounds.begin = calendar.addWorkingTime(bounds.end, negated(activity.duration));
    }
  }
  return bounds;
}

SchedulePeriod mandatory_early_dates(const ScheduleRun& run, const RunActivity& activity, ScheduleCalendar& calendar) {
  SchedulePeriod dates{missing_early, missing_early};
  const Constraint& constraint = activity.constraint;
  const BaseUnit u = run.unit();
  if (const auto* kind = std::get_if<constraints::MustStartOn>(&constraint)) {
    dates.begin = calendar.nextWorkingStart(kind->date, u);
    dates.end = calendar.finishFromStart(dates.begin, activity.duration);
  } else if (const auto* kind = std::get_if<constraints::MustFinishOn>(&constraint)) {
    dates.end = calendar.nextWorkingEnd(midnight_of(kind->date), u);
    if (run.contiguous(activity)) {
      dates.begin = calendar.addWorkingTime(dates.end, negated(activity.duration));
    }
  }
  return dates;
}

CalendarStarts::Entry* CalendarStarts::findOther(ScheduleCalendar& calendar) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].calendar == &calendar) {
      last_ = i;
      return &entries_[i];
    }
  }
  if (entries_.size() == capacity) {
    return nullptr;
  }
  Entry entry;
  entry.calendar = &calendar;
  entry.start = calendar.nextWorkingStart(run_.startDate(), run_.unit());
  last_ = entries_.size();
  entries_.push_back(entry);
  return &entries_.back();
}

DateTime CalendarStarts::start(ScheduleCalendar& calendar) {
  const Entry* entry = find(calendar);
  return entry ? entry->start : calendar.nextWorkingStart(run_.startDate(), run_.unit());
}

DateTime CalendarStarts::scheduleDateStart(ScheduleCalendar& calendar) {
  Entry* entry = find(calendar);
  if (!entry) {
    return calendar.nextWorkingStart(run_.scheduleDate(), run_.unit());
  }
  if (!entry->scheduleDateStartKnown) {
    entry->scheduleDateStart = calendar.nextWorkingStart(run_.scheduleDate(), run_.unit());
    entry->scheduleDateStartKnown = true;
  }
  return entry->scheduleDateStart;
}

void forward_step(ScheduleRun& run, std::uint32_t position) {
  CalendarStarts starts(run);
  forward_step(run, position, starts);
}

void forward_step(ScheduleRun& run, std::uint32_t position, CalendarStarts& starts) {
  const RunActivity& a = run.activity(position);
  ScheduleRecord& record = run.record(position);
  ScheduleOwnRecord& own = run.ownRecord(position);
  ScheduleCalendar& calendar = *a.timing;
  const BaseSpan duration = a.type == ActivityType::Hammock ? BaseSpan{0, a.duration.unit} : a.duration;

  // Defaults: the first working time at or after the storepoint's start.
  const DateTime s0 = starts.start(calendar);
  if (s0.is_pos_infinity()) {
    // The calendar has no working time from the storepoint's start on: the
    // activity's dates are missing, and its successors are scheduled as if
    // it were not there.
    const SchedulePeriod missing{DateTime(), DateTime()};
    record.earlyDates = missing;
    record.earlyPathDates = missing;
    own.driversBegin = static_cast<std::uint32_t>(run.drivers().size());
    own.driversEnd = own.driversBegin;
    return;
  }
  const DateTime f0 = calendar.finishFromStart(s0, duration);

  // Work in progress finishes its remaining duration after the work done:
  // counted from the schedule date, or from the actual start when that is
  // later (or when the duration is the original one).
  DateTime af = missing_early;
  if (a.started && !a.finished) {
    DateTime from = a.actualStart;
    if (run.appliesActuals() && is_ordinary(from) && is_ordinary(run.scheduleDate()) && run.scheduleDate() > from) {
      from = run.scheduleDate();
    }
    af = calendar.finishFromStart(from, duration);
  }

  DateTime ds = missing_early;
  DateTime df = missing_early;
  if (run.appliesDataDate()) {
    ds = starts.scheduleDateStart(calendar);
    df = calendar.finishFromStart(ds, duration);
  }

  DriverSet early;
  DateTime path_start;
  DateTime path_finish;
  if (a.type == ActivityType::Hammock) {
    early = collect_drivers(run, position, calendar, 0);
    path_start = early.starts.latest();
    path_finish = early.finishes.latest();
    if (!path_equals_early(run, position)) {
      const DriverSet path = collect_drivers(run, position, calendar, 1);
      path_start = path.starts.latest();
      path_finish = path.finishes.latest();
    }
  } else {
    EarlyAndPath candidates = collect_early_and_path(run, position, calendar);
    early = std::move(candidates.early);
    path_start = candidates.pathStart;
    path_finish = candidates.pathFinish;
  }
  const DateTime rs = early.starts.latest();
  const DateTime rf = early.finishes.latest();

  SchedulePeriod bounds{missing_early, missing_early};
  SchedulePeriod mandatory{missing_early, missing_early};
  if (run.appliesConstraints()) {
    bounds = early_constraint_dates(run, a, calendar);
    if (!a.started) {
      mandatory = mandatory_early_dates(run, a, calendar);
    }
  }

  const DateTime s1 = later_date(later_date(s0, ds), later_date(rs, bounds.begin));
  const DateTime f1 = later_date(later_date(later_date(f0, af), later_date(df, rf)), bounds.end);
  const DateTime s2 = later_date(later_date(s0, ds), path_start);
  const DateTime f2 = later_date(later_date(f0, df), path_finish);
  const DateTime es = is_ordinary(mandatory.begin) ? mandatory.begin : s1;
  const DateTime ef = is_ordinary(mandatory.end) ? mandatory.end : f1;

  if (is_finish_only_type(a.type)) {
    record.earlyDates = SchedulePeriod{ef, ef};
    record.earlyPathDates = SchedulePeriod{f2, f2};
  } else if (is_start_only_type(a.type)) {
    record.earlyDates = SchedulePeriod{es, es};
    record.earlyPathDates = SchedulePeriod{s2, s2};
  } else if (a.type == ActivityType::Hammock) {
    // A hammock's finish relationships may come out before its start ones:
    // its period is never inverted.
    record.earlyDates = SchedulePeriod{es, later_date(es, ef)};
    record.earlyPathDates = SchedulePeriod{s2, later_date(s2, f2)};
  } else {
    // A task with no work left finishes where it starts: counted from its
    // start, its zero duration ends with the working time before it (Friday's
    // end for a Monday start), a finish before the start. A must-finish-on
    // date keeps the finish it fixes.
    const DateTime finish = is_ordinary(mandatory.end) ? ef : later_date(es, ef);
    record.earlyDates = SchedulePeriod{es, finish};
    record.earlyPathDates = SchedulePeriod{s2, later_date(s2, f2)};
  }

  // Drivers: the relationships whose candidate is the date chosen.
  std::vector<std::uint32_t>& drivers = run.drivers();
  own.driversBegin = static_cast<std::uint32_t>(drivers.size());
  append_drivers(drivers, early.starts, record.earlyDates.begin);
  append_drivers(drivers, early.finishes, record.earlyDates.end);
  own.driversEnd = static_cast<std::uint32_t>(drivers.size());
}

ProjectFinishes forward_pass(ScheduleRun& run) {
  const std::int64_t started = monotonic_ns();
  DateTime latest = missing_early;
  DateTime latest_path = missing_early;
  run.drivers().clear();
  run.movedLater().clear();
  CalendarStarts starts(run);
  // The predecessors' records lie anywhere in the run's arrays: those of the
  // activity some positions ahead are asked for first, and their run
  // activities when progress override or the predecessor's lag calendar
  // reads them.
  constexpr std::size_t distance = schedule_detail::prefetch_distance;
  const bool reads_predecessors = run.progressOverride() || run.options().lagCalendar == LagCalendar::Predecessor;
  for (std::uint32_t position = 0; position < run.size(); ++position) {
    if (position + distance < run.size()) {
      for (const std::uint32_t index : run.incoming(position + distance)) {
        const std::uint32_t predecessor = run.link(index).predecessor;
        __builtin_prefetch(&run.record(predecessor));
        if (reads_predecessors) {
          __builtin_prefetch(&run.activity(predecessor));
        }
      }
    }
    // Graph creation leaves the records unwritten: each is made fresh here,
    // as the pass reaches it.
    ScheduleRecord& record = run.record(position);
    record = ScheduleRecord{};
    run.ownRecord(position) = ScheduleOwnRecord{};
    forward_step(run, position, starts);
    if (run.activity(position).earlyMovedLater()) {
      run.forwardPeriods(position) = ForwardPeriods{record.earlyDates, record.earlyPathDates};
      run.movedLater().push_back(position);
    }
    latest = later_date(latest, record.earlyDates.end);
    latest_path = later_date(latest_path, record.earlyPathDates.end);
  }
  TVX_LOG_INFO("Forward Pass        {:8} ms", milliseconds_since(started));
  return ProjectFinishes{one_tick_before(latest), one_tick_before(latest_path)};
}

} // namespace tvx
