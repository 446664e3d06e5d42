// Sorting activities by ID, as a view sorts its rows, on IDs of the forms a
// replicated schedule gives ("C23-P1EWCC-PWP02-4710": long shared prefixes)
// as they were written and already in order.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_order_key.hpp"

#include <benchmark/benchmark.h>

#include <deque>
#include <string>
#include <vector>

namespace {

std::vector<std::string> replicated_ids(std::size_t count) {
  static const char* const packages[] = {"-P1EWCC-PWP02-", "-P1EWCC-FWP03-", "-P1EWCC-AWP01-", "-P1EWCC-EWP01-"};
  std::vector<std::string> ids;
  ids.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t scrambled = (i * 7919) % count;
    ids.push_back("C" + std::to_string(i * 25 / count + 1) + packages[scrambled % 4] +
                  std::to_string(scrambled % 4000 * 10));
  }
  return ids;
}

void BM_SortedById(benchmark::State& state) {
  std::deque<tvx::Activity> store;
  std::vector<const tvx::Activity*> activities;
  for (const std::string& id : replicated_ids(static_cast<std::size_t>(state.range(0)))) {
    activities.push_back(&store.emplace_back(id, nullptr));
  }
  if (state.range(1) != 0) {
    activities = tvx::sorted_by_id(activities);
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(tvx::sorted_by_id(activities).data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Argument 1: 0 as written, 1 already in order.
BENCHMARK(BM_SortedById)->Args({100'000, 0})->Args({100'000, 1})->Unit(benchmark::kMillisecond);

} // namespace
