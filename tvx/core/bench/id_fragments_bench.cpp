/*
 * Times splitting activity IDs into fragments and sorting pointers to those fragments with
 * tvx::id_fragments_less, both on generated IDs built before the timed loop.
 */
#include "tvx/core/activity/id_fragments.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> sample_ids(std::size_t count) {
  std::vector<std::string> ids;
  ids.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // A mix of phases, areas and numbers, in no particular order.
    const std::size_t scrambled = (i * 7919) % count;
    // For a count of 100,000, i = 1 gives scrambled 7919 and the ID "PH8-A62-79190"; 7919 shares
    // no factor with that count, so no ID repeats.
    ids.push_back("PH" + std::to_string(scrambled % 9) + "-A" + std::to_string(scrambled % 97) + "-" +
                  std::to_string(scrambled * 10));
  }
  return ids;
}

void split_ids(benchmark::State& state) {
  const std::vector<std::string> ids = sample_ids(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& id : ids) {
      benchmark::DoNotOptimize(tvx::IdFragments::split(id));
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(split_ids)->Arg(100'000);

void sort_ids(benchmark::State& state) {
  // Views sort references to activities, each of which keeps its fragments.
  std::vector<tvx::IdFragments> fragments;
  for (const std::string& id : sample_ids(static_cast<std::size_t>(state.range(0)))) {
    fragments.push_back(tvx::IdFragments::split(id));
  }
  std::vector<const tvx::IdFragments*> order;
  for (const tvx::IdFragments& f : fragments) {
    // Pointers are taken only once fragments is full, since a push_back that reallocates would
    // leave them dangling.
    order.push_back(&f);
  }
  for (auto _ : state) {
    state.PauseTiming();
    // std::sort works in place, so each iteration needs a fresh unsorted copy, made with the clock
    // stopped.
    std::vector<const tvx::IdFragments*> copy = order;
    state.ResumeTiming();
    std::sort(copy.begin(), copy.end(), [](const tvx::IdFragments* a, const tvx::IdFragments* b) {
      return tvx::id_fragments_less(*a, *b);
    });
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(sort_ids)->Arg(100'000);

} // namespace
