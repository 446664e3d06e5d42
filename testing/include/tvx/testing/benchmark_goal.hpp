#pragma once

// A benchmark's figure against the goal set for it, for every benchmark
// executable (header only, target tvx_benchmark_goal). Each lap is timed by
// hand and given to the benchmark as the iteration's time, so that a
// benchmark registered with UseManualTime() leaves a lap's set-up out (one
// that is not keeps its own timing). When the goal reports (when asked, or
// when it goes) the counters give the median lap ("median_ms"), the goal
// ("goal_ms") and whether the median meets it ("meets_goal", 1 or 0); a goal
// that names its figure also prints one line, as "Excel export of 100
// activities: 1.234 s (median of 3), goal <= 1.5 s: met". The machine is
// shared: compare medians of paired runs under like load.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx::testing {

// The median of the figures; 0 when there are none.
inline double median_of(std::vector<double> figures) {
  if (figures.empty()) {
    return 0;
  }
  std::sort(figures.begin(), figures.end());
  const std::size_t middle = figures.size() / 2;
  return figures.size() % 2 == 1 ? figures[middle] : (figures[middle - 1] + figures[middle]) / 2;
}

class BenchmarkGoal {
public:
  // `what` names the figure in the printed line; without it no line.
  BenchmarkGoal(benchmark::State& state, double goalMilliseconds, std::string what = {})
      : state_(state), goal_(goalMilliseconds), what_(std::move(what)) {}
  BenchmarkGoal(const BenchmarkGoal&) = delete;
  BenchmarkGoal& operator=(const BenchmarkGoal&) = delete;
  ~BenchmarkGoal() { report(); }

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

  // The median lap; 0 before the first.
  double medianMilliseconds() const { return median_of(laps_); }

  // Reports the figures once there is a lap, the first time asked (also
  // when the goal goes); `more` ends the printed line (memory, say).
  void report(std::string_view more = {}) {
    if (laps_.empty() || reported_) {
      return;
    }
    reported_ = true;
    const double median = medianMilliseconds();
    const bool met = median <= goal_;
    state_.counters["median_ms"] = median;
    state_.counters["goal_ms"] = goal_;
    state_.counters["meets_goal"] = met ? 1 : 0;
    if (!what_.empty()) {
      std::fprintf(stderr, "%s\n",
                   fmt::format("{}: {:.3f} s (median of {}), goal <= {} s: {}{}{}", what_, median / 1e3,
                               laps_.size(), goal_ / 1e3, met ? "met" : "NOT MET", more.empty() ? "" : "; ", more)
                       .c_str());
    }
  }

private:
  benchmark::State& state_;
  double goal_;
  std::string what_;
  std::vector<double> laps_;
  bool reported_ = false;
};

} // namespace tvx::testing
