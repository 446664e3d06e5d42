// The Edit menu's work over the render benchmarks' schedule (100,000
// activities, 250,000 relationships): Select All of every activity and
// Invert of half of them (one notification each), and the bundle Copy
// gathers for 10,000 selected activities with their CSV text.

#include "tvx/app/view/activity_bundle_gathering.hpp"
#include "tvx/convert/clipboard/activity_bundle.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"

#include "gantt_bench_schedule.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times three selection-sized jobs against one shared schedule, which is built on first use and
// then reused. Select All and Invert each fill an ActivitySelection of their own, bound to the
// schedule's storepoint, so neither sees what the other selected. The copy benchmark uses no
// selection object: it passes a list of activities straight to the gathering function. Setup such
// as building the schedule and the initial selection runs before the timing loops.
constexpr std::int64_t edit_bench_activities = 100'000;
constexpr std::size_t edit_bench_copied = 10'000;

tvx::render::bench::GanttBenchSchedule& edit_bench_schedule() {
  static tvx::render::bench::GanttBenchSchedule schedule(edit_bench_activities,
                                                         tvx::render::bench::GanttBenchSpread::Consecutive, true);
  return schedule;
}

void BM_EditSelectAll(benchmark::State& state) {
  auto& schedule = edit_bench_schedule();
  tvx::ActivitySelection selection;
  selection.setStorepoint(schedule.storepoint);
  std::size_t resets = 0;
  // The slot refers to the local counter, which is destroyed before the selection, so the
  // connection is cut before the function returns.
  auto connection = selection.resetSignal().connect([&resets] { ++resets; });
  for (auto _ : state) {
    selection.replaceAll(schedule.activities);
    selection.setFocused(schedule.activities.front());
    benchmark::DoNotOptimize(selection.size());
  }
  state.counters["selected"] = static_cast<double>(selection.size());
  // Averaged per iteration: 1 means that replacing the selection and moving the focus gave one
  // notification together.
  state.counters["resets"] = static_cast<double>(resets) / static_cast<double>(state.iterations());
  connection.disconnect();
}
BENCHMARK(BM_EditSelectAll)->Unit(benchmark::kMillisecond);

void BM_EditInvertSelection(benchmark::State& state) {
  auto& schedule = edit_bench_schedule();
  tvx::ActivitySelection selection;
  selection.setStorepoint(schedule.storepoint);
  // Selects indices 0, 2, 4 and so on, so the first inversion yields the odd half and the next the
  // even one. With an even number of activities the halves are equal and the iterations do like
  // amounts of work.
  for (std::size_t index = 0; index < schedule.activities.size(); index += 2) {
    selection.add(schedule.activities[index]);
  }
  for (auto _ : state) {
    // Collected apart from the selection, because replaceAll changes the very set that contains is
    // reading.
    std::vector<tvx::Activity*> inverted;
    inverted.reserve(schedule.activities.size());
    for (tvx::Activity* activity : schedule.activities) {
      if (!selection.contains(activity)) {
        inverted.push_back(activity);
      }
    }
    selection.replaceAll(inverted);
    benchmark::DoNotOptimize(selection.size());
  }
}
BENCHMARK(BM_EditInvertSelection)->Unit(benchmark::kMillisecond);

void BM_EditCopyBundle(benchmark::State& state) {
  auto& schedule = edit_bench_schedule();
  // The iterator is advanced without a bounds check, so edit_bench_copied must not exceed the
  // number of activities.
  const std::vector<const tvx::Activity*> copied(schedule.activities.begin(),
                                                 schedule.activities.begin() + edit_bench_copied);
  for (auto _ : state) {
    tvx::app::GatheredActivities gathered =
        tvx::app::gather_activity_bundle(*schedule.storepoint, copied, copied, nullptr, &schedule.layout);
    benchmark::DoNotOptimize(gathered.bundle->relationships.size());
    benchmark::DoNotOptimize(gathered.csv.size());
  }
  state.counters["activities"] = static_cast<double>(copied.size());
}
BENCHMARK(BM_EditCopyBundle)->Unit(benchmark::kMillisecond);

} // namespace
