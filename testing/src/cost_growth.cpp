#include "tvx/testing/cost_growth.hpp"

#include <algorithm>
#include <ctime>
#include <limits>

namespace tvx::testing {
namespace {

// Long enough that the clock's grain and a preemption matter little.
constexpr double least_round_seconds = 0.02;
constexpr int rounds = 3;

double thread_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The least processor time one run of the work takes at that size.
double cost_of(const std::function<void(std::size_t)>& work, std::size_t size) {
  double least = std::numeric_limits<double>::infinity();
  for (int round = 0; round < rounds; ++round) {
    const double start = thread_seconds();
    int runs = 0;
    double spent = 0;
    do {
      work(size);
      ++runs;
      spent = thread_seconds() - start;
    } while (spent < least_round_seconds);
    least = std::min(least, spent / runs);
  }
  return least;
}

} // namespace

double cost_ratio(const std::function<void(std::size_t)>& work, std::size_t small, std::size_t large) {
  const double smallCost = cost_of(work, small);
  const double largeCost = cost_of(work, large);
  return largeCost / std::max(smallCost, 1e-9);
}

double linear_cost_ratio_bound(std::size_t small, std::size_t large) {
  const double factor = static_cast<double>(large) / static_cast<double>(small);
  return std::max(2.0 * factor, factor * factor / 2.0);
}

} // namespace tvx::testing
