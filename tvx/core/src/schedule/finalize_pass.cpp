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

} // namespace

void finalize_pass(ScheduleRun& run, const ProjectFinishes& finishes) {
  const std::int64_t started = monotonic_ns();
  Storepoint& storepoint = run.storepoint();
  const ProjectEnds ends = project_ends(finishes);
  const BaseUnit u = run.unit();
  const BaseSpan zero{0, u};
  std::vector<Relationship> driving;
  std::size_t missing = 0;

  for (std::uint32_t position = 0; position < run.size(); ++position) {
    if (position + schedule_detail::prefetch_distance < run.size()) {
      const Activity* ahead = run.activity(position + schedule_detail::prefetch_distance).activity;
      schedule_detail::prefetch_activity(ahead);
      storepoint.prefetchScheduleResults(*ahead);
    }
    RunActivity& a = run.activity(position);
    Activity& activity = *a.activity;
    ScheduleCalendar& calendar = *a.calendar;
    const bool hammock = a.type == ActivityType::Hammock;

    if (hammock) {
      // Every predecessor now has its final early dates (as-late-as-possible
      // moves included): take the hammock's span and actual dates from them.
      run.record(position) = ScheduleRecord{};
      forward_step(run, position);
      settle_hammock_actuals(run, position);
    }
    ScheduleRecord& record = run.record(position);

    // Current dates: the actual dates where there are some.
    DateTime current_start = record.earlyDates.begin;
    DateTime current_end = record.earlyDates.end;
    if (activity.isStarted()) {
      current_start = activity.actualStart();
      if (is_start_only_type(activity.getType())) {
        current_end = activity.actualNext();
      }
    }
    if (!is_start_only_type(activity.getType()) && is_ordinary(activity.actualStart()) &&
        is_ordinary(activity.actualNext())) {
      current_end = activity.actualNext();
    }

    const BaseSpan at_completion = calendar.workingTimeBetween(current_start, current_end, u);
    BaseSpan actual = zero;
    if (activity.isStarted() || activity.isFinished()) {
      const DateTime until = activity.isFinished() ? activity.actualNext() : run.scheduleDate();
      actual = calendar.workingTimeBetween(activity.actualStart(), until, u);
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

    if (record.earlyDates.begin.is_special() || record.earlyDates.end.is_special() ||
        record.lateDates.begin.is_special() || record.lateDates.end.is_special()) {
      ++missing;
    }

    driving.clear();
    for (const std::uint32_t index : run.drivers(record)) {
      driving.push_back(run.relationship(index));
    }
    storepoint.applyScheduleResults(
        activity, make_date_period(record.earlyDates.begin, record.earlyDates.end),
        make_date_period(record.earlyPathDates.begin, record.earlyPathDates.end),
        make_date_period(record.lateDates.begin, record.lateDates.end),
        make_date_period(record.latePathDates.begin, record.latePathDates.end), record.freeFloat, record.totalFloat,
        record.pathFloat, static_cast<std::int32_t>(record.topologicalIndex), driving,
        make_date_period(current_start, current_end), at_completion, actual);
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
