#include "tvx/core/schedule/schedule_cpm.hpp"

#include "tvx/core/schedule/backward_pass.hpp"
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

CpmScheduler::CpmScheduler() : run_(std::make_unique<ScheduleRun>()) {}

CpmScheduler::~CpmScheduler() = default;

void CpmScheduler::schedule(Storepoint& storepoint, DateTime dataDate) {
  const std::lock_guard lock(scheduler_mutex());
  TVX_LOG_INFO("-------------------------------");
  TVX_LOG_INFO("Scheduling");
  TVX_LOG_INFO("-------------------------------");
  const std::int64_t started = monotonic_ns();

  ScheduleRun& run = *run_;
  run.prepare(storepoint, dataDate);
  TVX_LOG_INFO("Graph Creation      {:8} ms", milliseconds_since(started));

  const ProjectFinishes finishes = forward_pass(run);
  backward_pass(run, finishes);
  finalize_pass(run, finishes);

  const std::int64_t retained = monotonic_ns();
  storepoint.clearRetainedLogic();
  // The run knows every activity's progress and successors: only the few
  // activities a bridge can begin at are looked at in the storepoint.
  const SchedulingOptions& options = run.options();
  if (options.statusOn == StatusOn::Current && options.outOfSequenceLogic == OutOfSequenceLogic::RetainedLogic) {
    run.retainedLogicStarts(retainedLogicStarts_);
  } else {
    retainedLogicStarts_.clear();
  }
  storepoint.markRetainedLogic(run.scheduleDate(), retainedLogicStarts_);
  TVX_LOG_INFO("Mark Retained Logic {:8} ms", milliseconds_since(retained));
  TVX_LOG_INFO("...............................");
  TVX_LOG_INFO("Total               {:8} ms", milliseconds_since(started));
  TVX_LOG_INFO("-------------------------------");
}

void schedule_cpm(Storepoint& storepoint, DateTime dataDate) {
  CpmScheduler scheduler;
  scheduler.schedule(storepoint, dataDate);
}

} // namespace tvx
