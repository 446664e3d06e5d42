// The finalize pass: hammocks, current dates and durations, and the
// write-back of every result.

#include "tvx/core/schedule/finalize_pass.hpp"

#include "pass_support.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/schedule/schedule_calendar.hpp"
#include "tvx/core/schedule/backward_pass.hpp"
#include "tvx/core/schedule/forward_pass.hpp"
#include "tvx/core/schedule/schedule_dates.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/monotonic_clock.hpp"

#include <algorithm>
#include <span>
#include <vector>

namespace tvx {

using schedule_detail::is_ordinary;

namespace {

// The actual dates a hammock takes from its predecessors: it has started when
// one of its start relationships' ends has happened, and it has finished at
// the latest finish relationship's end once every predecessor is complete.
void settle_hammock_actuals(ScheduleRun& run, std::uint32_t position) {
  DateTime start(boost::posix_time::pos_infin);
  DateTime finish(boost::posix_time::neg_infin);
  bool all_complete = true;
  for (const std::uint32_t index : run.incoming(position)) {
    const RunLink& link = run.link(index);
    const RunActivity& p = run.activity(link.predecessor);
    switch (link.type) {
    case RelationshipType::StartToStart:
      if (p.started) {
        start = earlier_date(start, p.actualStart);
      }
      break;
    case RelationshipType::FinishToStart:
      if (p.finished) {
        start = earlier_date(start, p.actualNext);
      }
      break;
    case RelationshipType::StartToFinish:
      if (p.started) {
        finish = later_date(finish, p.actualStart);
      }
      break;
    case RelationshipType::FinishToFinish:
      if (p.finished) {
        finish = later_date(finish, p.actualNext);
      }
      break;
    }
    all_complete = all_complete && p.complete();
  }
  RunActivity& a = run.activity(position);
  Activity& hammock = *a.activity;
  const DateTime none;
  hammock.setActualStart(is_ordinary(start) ? start : none);
  hammock.setActualNextDate(is_ordinary(start) && is_ordinary(finish) && all_complete ? finish : none);
  a.started = hammock.isStarted();
  a.finished = hammock.isFinished();
  a.actualStart = hammock.actualStart();
  a.actualNext = hammock.actualNext();
}

// The driving flags of the links out of the activity at a vertex, into
// `flags` (one a link), and the number of links that drive (each flags
// the first link of the activity's list with its successor, type and lag).
std::uint32_t driving_flags(const ScheduleRun& run, std::size_t vertex, const Activity& activity,
                            const std::vector<std::uint8_t>& driving, std::vector<std::uint8_t>& flags) {
  const std::span<const std::uint32_t> relationships = run.linksOfVertex(vertex);
  const SuccessorList& links = activity.successorLinks();
  flags.assign(links.size(), 0);
  std::uint32_t sets = 0;
  for (std::size_t k = 0; k < relationships.size(); ++k) {
    if (!driving[relationships[k]]) {
      continue;
    }
    const Successor& driver = links[k];
    for (std::size_t i = 0; i <= k; ++i) {
      if (links[i].activity == driver.activity && links[i].type == driver.type && links[i].lag == driver.lag) {
        flags[i] = 1;
        break;
      }
    }
    ++sets;
  }
  return sets;
}

// The current period the write-back gives the activity at a position: its
// early period, with the actual dates where there are some.
SchedulePeriod current_period(const RunActivity& a, const ScheduleRecord& record) {
  const bool start_only = is_start_only_type(a.type);
  SchedulePeriod current = record.earlyDates;
  if (a.started) {
    current.begin = a.actualStart;
    if (start_only) {
      current.end = a.actualNext;
    }
  }
  if (!start_only && is_ordinary(a.actualStart) && is_ordinary(a.actualNext)) {
    current.end = a.actualNext;
  }
  return current;
}

// Whether the write-back will look the activity up in the storepoint's date
// index: when the index may not hold it under its current dates, or when
// they change (a guess for milestones, whose period the activity narrows;
// it decides only whether the look-up is fetched ahead).
bool looks_up_dates(const Activity& activity, const SchedulePeriod& current) {
  return !activity.currentDatesIndexed() || activity.currentPeriod().begin() != current.begin ||
         activity.currentPeriod().end() != current.end;
}

} // namespace

void settle_hammock(ScheduleRun& run, std::uint32_t position, CalendarStarts& starts) {
  std::vector<std::uint8_t>& driving = run.driving();
  ScheduleOwnRecord& own = run.ownRecord(position);
  // A driver list names only relationships into its activity.
  for (const std::uint32_t index : run.incoming(position)) {
    driving[index] = 0;
  }
  run.record(position) = ScheduleRecord{};
  own = ScheduleOwnRecord{};
  forward_step(run, position, starts);
  settle_hammock_actuals(run, position);
  for (const std::uint32_t index : run.drivers(own)) {
    driving[index] = 1;
  }
}

bool write_back(ScheduleRun& run, std::size_t vertex, const ProjectEnds& ends, std::vector<std::uint8_t>& flags) {
  Storepoint& storepoint = run.storepoint();
  const BaseUnit u = run.unit();
  const BaseSpan zero{0, u};
  const std::uint32_t position = run.position(vertex);
  RunActivity& a = run.activity(position);
  Activity& activity = *a.activity;
  ScheduleCalendar& calendar = *a.calendar;
  const bool hammock = a.type == ActivityType::Hammock;
  ScheduleRecord& record = run.record(position);
  const ScheduleOwnRecord& own = run.ownRecord(position);

  // Current dates: the actual dates where there are some.
  const SchedulePeriod current = current_period(a, record);
  const DateTime current_start = current.begin;
  const DateTime current_end = current.end;

  const BaseSpan at_completion = calendar.workingTimeBetween(current_start, current_end, u);
  BaseSpan actual = zero;
  if (a.started || a.finished) {
    const DateTime until = a.finished ? a.actualNext : run.scheduleDate();
    // A finished activity's actual period is mostly its current period.
    actual = a.actualStart == current_start && until == current_end
                 ? at_completion
                 : calendar.workingTimeBetween(a.actualStart, until, u);
  }

  if (hammock) {
    // Durations from this run's dates, so that the next run agrees.
    const BaseSpan remaining{std::max(at_completion.count - actual.count, 0), at_completion.unit};
    activity.setOriginalDurationValue(at_completion);
    activity.setRemainingDuration(remaining, 0);
    record.lateDates = SchedulePeriod{calendar.addWorkingTime(ends.early, negated(remaining)),
                                      calendar.finishFromStart(ends.early, zero)};
    record.latePathDates = SchedulePeriod{calendar.addWorkingTime(ends.earlyPath, negated(remaining)),
                                          calendar.finishFromStart(ends.earlyPath, zero)};
  }

  const bool missing = record.earlyDates.begin.is_special() || record.earlyDates.end.is_special() ||
                       record.lateDates.begin.is_special() || record.lateDates.end.is_special();

  const std::uint32_t sets = driving_flags(run, vertex, activity, run.driving(), flags);
  storepoint.applyScheduleResults(
      activity,
      ActivityScheduleResults{make_date_period(record.earlyDates.begin, record.earlyDates.end),
                              make_date_period(record.earlyPathDates.begin, record.earlyPathDates.end),
                              make_date_period(record.lateDates.begin, record.lateDates.end),
                              make_date_period(record.latePathDates.begin, record.latePathDates.end),
                              own.freeFloat, own.totalFloat, own.pathFloat,
                              static_cast<std::int32_t>(hammock ? 0 : position),
                              make_date_period(current_start, current_end), at_completion, actual},
      flags, sets);
  return !missing;
}

void finalize_pass(ScheduleRun& run, const ProjectFinishes& finishes) {
  const std::int64_t started = monotonic_ns();
  Storepoint& storepoint = run.storepoint();
  const ProjectEnds ends = project_ends(finishes);
  std::size_t missing = 0;

  // Which relationships drive: those in the forward pass's driver lists,
  // except that a hammock's list is made anew here.
  std::vector<std::uint8_t>& driving = run.driving();
  driving.assign(run.relationshipCount(), 0);
  for (const std::uint32_t index : run.drivers()) {
    driving[index] = 1;
  }
  // The hammocks first, in schedule order: a hammock takes its span and
  // actual dates from its predecessors' final early dates (as-late-as-possible
  // moves included) and progress, which may be a hammock's.
  CalendarStarts starts(run);
  for (std::uint32_t position = 0; position < run.size(); ++position) {
    if (run.activity(position).type == ActivityType::Hammock) {
      settle_hammock(run, position, starts);
    }
  }

  // The write-back, in storepoint order: the activities, the largest records
  // written, then lie in memory order, and the run's records, much smaller,
  // are read out of order. Each activity flags its own driving links, read
  // in the storepoint's link order, so that the links of its predecessors,
  // elsewhere in memory, are not visited. What the run read of an activity
  // (progress, type; a hammock's as settled above) is taken from the run.
  constexpr std::size_t distance = schedule_detail::prefetch_distance;
  const Storepoint::ActivityList& list = storepoint.activities();
  std::vector<std::uint8_t> flags;
  // The activity, its run activity and record are fetched twice the
  // distance ahead; at the distance, with them at hand, the date index's
  // slot is fetched for the activities the write-back will look up there
  // (fetching a slot of that large table costs a page walk even when it is
  // not used).
  for (std::size_t vertex = 0; vertex < run.size(); ++vertex) {
    if (vertex + 2 * distance < run.size()) {
      const std::uint32_t ahead_position = run.position(vertex + 2 * distance);
      schedule_detail::prefetch_activity(list[vertex + 2 * distance].get());
      // The run's activity may straddle two lines; its records lie in one
      // line each.
      const char* ahead_activity = reinterpret_cast<const char*>(&run.activity(ahead_position));
      __builtin_prefetch(ahead_activity);
      __builtin_prefetch(ahead_activity + sizeof(RunActivity) - 1);
      __builtin_prefetch(&run.record(ahead_position));
      __builtin_prefetch(&run.ownRecord(ahead_position));
    }
    if (vertex + distance < run.size()) {
      const std::uint32_t ahead_position = run.position(vertex + distance);
      const Activity& ahead = *list[vertex + distance];
      if (looks_up_dates(ahead, current_period(run.activity(ahead_position), run.record(ahead_position)))) {
        storepoint.prefetchScheduleResults(ahead);
      }
    }
    if (!write_back(run, vertex, ends, flags)) {
      ++missing;
    }
  }

  if (missing > 0) {
    TVX_LOG_WARN("{} activities could not be given all their dates: a calendar has no working time within 50 years "
                 "of them",
                 missing);
  }
  // A finish beyond the date range is +infinity; no finish at all is none.
  storepoint.setFinishDate(is_ordinary(finishes.early) || finishes.early.is_pos_infinity() ? finishes.early
                                                                                          : DateTime());
  TVX_LOG_INFO("Finalize Pass       {:8} ms", milliseconds_since(started));
}

} // namespace tvx
