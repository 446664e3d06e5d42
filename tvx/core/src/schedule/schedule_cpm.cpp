#include "tvx/core/schedule/schedule_cpm.hpp"

#include "tvx/core/schedule/backward_pass.hpp"
#include "tvx/core/schedule/changed_run.hpp"
#include "tvx/core/schedule/finalize_pass.hpp"
#include "tvx/core/schedule/forward_pass.hpp"
#include "tvx/core/schedule/schedule_run.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/monotonic_clock.hpp"

#include <mutex>

namespace tvx {

namespace {

std::mutex& scheduler_mutex() {
  static std::mutex mutex;
  return mutex;
}

} // namespace

struct CpmScheduler::Kept {
  // Set once a run finished; cleared while one runs.
  bool valid = false;
  const Storepoint* storepoint = nullptr;
  DateTime dataDate;
  Storepoint::ChangeMark mark;
  SchedulingOptions options;
  ProjectFinishes finishes;
  std::vector<std::uint32_t> changed;
  std::vector<std::uint32_t> stamped;
};

CpmScheduler::CpmScheduler() : run_(std::make_unique<ScheduleRun>()), kept_(std::make_unique<Kept>()) {}

CpmScheduler::~CpmScheduler() = default;

void CpmScheduler::schedule(Storepoint& storepoint, DateTime dataDate) {
  const std::lock_guard lock(scheduler_mutex());
  Kept& kept = *kept_;
  const bool again = kept.valid && kept.storepoint == &storepoint && kept.dataDate == dataDate;
  kept.valid = false;
  if (again && rerun(storepoint)) {
    ++changedRuns_;
  } else {
    TVX_LOG_INFO("-------------------------------");
    TVX_LOG_INFO("Scheduling");
    TVX_LOG_INFO("-------------------------------");
    const std::int64_t started = monotonic_ns();

    ScheduleRun& run = *run_;
    run.prepare(storepoint, dataDate);
    TVX_LOG_INFO("Graph Creation      {:8} ms", milliseconds_since(started));

    kept.finishes = forward_pass(run);
    backward_pass(run, kept.finishes);
    finalize_pass(run, kept.finishes);

    const std::int64_t retained = monotonic_ns();
    markRetainedLogic(storepoint);
    TVX_LOG_INFO("Mark Retained Logic {:8} ms", milliseconds_since(retained));
    TVX_LOG_INFO("...............................");
    TVX_LOG_INFO("Total               {:8} ms", milliseconds_since(started));
    TVX_LOG_INFO("-------------------------------");
  }
  kept.storepoint = &storepoint;
  kept.dataDate = dataDate;
  kept.options = storepoint.getOptions();
  kept.mark = storepoint.changeMark();
  kept.valid = true;
}

bool CpmScheduler::rerun(Storepoint& storepoint) {
  Kept& kept = *kept_;
  ScheduleRun& run = *run_;
  // Every change of the storepoint as a whole (activities added or removed,
  // calendars, settings, ...) takes a whole run. A relationship added,
  // removed or changed stamps its predecessor, whose links reread compares
  // with those the run read (the links' epoch moves also when an activity's
  // data is replaced with its links left as they were).
  if (!storepoint.onlyActivitiesChangedSince(kept.mark) || storepoint.activities().size() != run.size() ||
      !(storepoint.getOptions() == kept.options)) {
    return false;
  }
  const std::int64_t started = monotonic_ns();
  // The activities stamped since the last run, and every hammock, whose
  // durations the last run's write-back set, are read again.
  kept.changed.clear();
  kept.stamped.clear();
  const Storepoint::ActivityList& list = storepoint.activities();
  const auto reread = [&](std::size_t vertex) {
    switch (run.reread(vertex)) {
    case ScheduleRun::Reread::Same:
      return true;
    case ScheduleRun::Reread::Changed:
      kept.changed.push_back(run.position(vertex));
      return true;
    case ScheduleRun::Reread::NeedsWholeRun:
      break;
    }
    return false;
  };
  for (std::size_t vertex = 0; vertex < list.size(); ++vertex) {
    if (storepoint.activityChangedSince(*list[vertex], kept.mark)) {
      if (!reread(vertex)) {
        return false;
      }
      kept.stamped.push_back(run.position(vertex));
    }
  }
  for (const std::uint32_t position : run.movedLater()) {
    if (run.activity(position).type == ActivityType::Hammock && !reread(run.order()[position])) {
      return false;
    }
  }
  if (!rerun_changed(run, kept.changed, kept.stamped, kept.finishes)) {
    TVX_LOG_INFO("Rescheduling {} changed activities moved the project's finish: scheduling whole",
                 kept.changed.size());
    return false;
  }
  markRetainedLogic(storepoint);
  TVX_LOG_INFO("Rescheduled {} changed activities in {} ms", kept.changed.size(), milliseconds_since(started));
  return true;
}

void CpmScheduler::markRetainedLogic(Storepoint& storepoint) {
  ScheduleRun& run = *run_;
  // The run knows every activity's progress and successors: only the few
  // activities a bridge can begin at are looked at in the storepoint.
  const SchedulingOptions& options = run.options();
  if (options.statusOn == StatusOn::Current && options.outOfSequenceLogic == OutOfSequenceLogic::RetainedLogic) {
    run.retainedLogicStarts(retainedLogicStarts_);
  } else {
    retainedLogicStarts_.clear();
  }
  // Only the ends of the bridges that changed are stamped: most edits leave
  // every bridge as it was, and each end stamped costs the views its row
  // and its neighbours' rows built again.
  storepoint.remarkRetainedLogic(run.scheduleDate(), retainedLogicStarts_);
}

void schedule_cpm(Storepoint& storepoint, DateTime dataDate) {
  CpmScheduler scheduler;
  scheduler.schedule(storepoint, dataDate);
}

} // namespace tvx
