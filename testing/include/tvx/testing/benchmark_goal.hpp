#pragma once

// A benchmark's figure set against the goal it must meet: the median of
// the timed runs, printed as one line after the run and kept as counters
// ("goal_s" and "met", 1 when the figure is within the goal). Header only,
// for every benchmark executable.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::testing {

class BenchmarkGoal {
public:
  // What is measured, as the printed line names it, and the most seconds
  // its median may take.
  BenchmarkGoal(std::string what, double goalSeconds) : what_(std::move(what)), goal_(goalSeconds) {}

  // Times one run of the work.
  template <typename Work>
  void time(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    runs_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }

  double median() const {
    if (runs_.empty()) {
      return 0;
    }
    std::vector<double> sorted = runs_;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }

  // The counters and the line; `more` is added to the line (memory, say).
  void report(benchmark::State& state, std::string_view more = {}) const {
    const double figure = median();
    const bool met = !runs_.empty() && figure <= goal_;
    state.counters["goal_s"] = goal_;
    state.counters["met"] = met ? 1 : 0;
    std::fprintf(stderr, "%s\n",
                 fmt::format("{}: {:.3f} s (median of {}), goal <= {} s: {}{}{}", what_, figure, runs_.size(), goal_,
                             met ? "met" : "NOT MET", more.empty() ? "" : "; ", more)
                     .c_str());
  }

private:
  std::string what_;
  double goal_;
  std::vector<double> runs_;
};

} // namespace tvx::testing
