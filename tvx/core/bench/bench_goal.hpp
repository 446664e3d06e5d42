#pragma once

// A benchmark's figure against the goal set for it. The laps are timed by
// hand (register the benchmark with UseManualTime()), so that a lap can
// leave out its set-up; when the run ends, the counters give the median lap
// ("median_ms"), the goal ("goal_ms") and whether the median meets it
// ("meets_goal", 1 or 0). The machine is shared: compare medians of paired
// runs under like load.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace tvx::bench {

class GoalTimer {
public:
  GoalTimer(benchmark::State& state, double goalMilliseconds) : state_(state), goal_(goalMilliseconds) {}
  GoalTimer(const GoalTimer&) = delete;
  GoalTimer& operator=(const GoalTimer&) = delete;
  ~GoalTimer() { report(); }

  // Times the work as this iteration's lap.
  template <typename Work> void lap(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    std::forward<Work>(work)();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    record(took.count());
  }
  // Takes a lap timed elsewhere (a child process's figure).
  void record(double seconds) {
    state_.SetIterationTime(seconds);
    laps_.push_back(seconds * 1e3);
  }

  // Reports the figures (also when the timer goes).
  void report() {
    if (laps_.empty() || reported_) {
      return;
    }
    reported_ = true;
    std::vector<double> sorted = laps_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    const double median = sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    state_.counters["median_ms"] = median;
    state_.counters["goal_ms"] = goal_;
    state_.counters["meets_goal"] = median <= goal_ ? 1 : 0;
  }

private:
  benchmark::State& state_;
  double goal_;
  std::vector<double> laps_;
  bool reported_ = false;
};

} // namespace tvx::bench
