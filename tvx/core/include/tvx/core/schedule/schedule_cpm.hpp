#pragma once

#include "tvx/core/time/span.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace tvx {

class ScheduleRun;
class Storepoint;

// Schedules the storepoint by the critical-path method as of the data date:
// orders its activities, runs the forward, backward and finalize passes
// under its scheduling options, writes every activity's early, late and path
// dates, floats, current dates, durations, topological index and driving
// relationships, sets the storepoint's finish date, and then renews its
// retained-logic relationships. Each stage's time is logged.
//
// Runs are serialised by one process-wide mutex. A relationship loop throws
// RelationshipLoopError (a boost::not_a_dag, and so a std::invalid_argument:
// "The graph must be a DAG." and the IDs of one loop) before anything is
// changed: the storepoint keeps the results of its last run. No other error
// comes out of a run: dates beyond the date range are infinite. The caller
// must not change the storepoint during a run.
void schedule_cpm(Storepoint& storepoint, DateTime dataDate);

// The same runs, with the working state kept from one run to the next: a
// caller that reschedules often (the project view, on every change while
// automatic scheduling is on) keeps one scheduler. When it schedules the
// storepoint it scheduled last, at the same data date, and only durations or
// constraints of activities changed since (the storepoint's change point
// tells which), the kept run is brought up to date where results can change
// (rerun_changed); anything else, or a change that moves the project's
// finish, runs whole. Either way the results are those of a whole run.
class CpmScheduler {
public:
  CpmScheduler();
  ~CpmScheduler();
  CpmScheduler(const CpmScheduler&) = delete;
  CpmScheduler& operator=(const CpmScheduler&) = delete;

  void schedule(Storepoint& storepoint, DateTime dataDate);

  // Runs so far that brought the kept run up to date instead of running
  // whole.
  std::size_t changedRuns() const { return changedRuns_; }

private:
  // What the kept run was made from, and its changed activities.
  struct Kept;
  // Brings the kept run up to date; false when only a whole run can follow.
  bool rerun(Storepoint& storepoint);
  void markRetainedLogic(Storepoint& storepoint);

  std::unique_ptr<ScheduleRun> run_;
  std::unique_ptr<Kept> kept_;
  std::vector<std::uint8_t> retainedLogicStarts_;
  std::size_t changedRuns_ = 0;
};

} // namespace tvx
