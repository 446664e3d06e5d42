// The "cells equal" quick filter's description of 100,000 selected
// activities of the shared generated schedule, by the focused column:
// mostly distinct values (Description, Early Start), few values (Activity
// Type, Total Float) and a code column.

#include "bench_schedule.hpp"

#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/filter/quick_filter.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using tvx::bench::schedule_of;
using Target = tvx::ActivityDataTarget;

// Selects every activity of the schedule's storepoint and puts the focus on the given column
// before the timed loop, so only the building of the description is measured.
void describe(benchmark::State& state, const tvx::ActivityDataTag& field) {
  constexpr std::size_t count = 100000;
  tvx::bench::Schedule& schedule = schedule_of(count);
  tvx::ActivitySelection selection;
  selection.setStorepoint(schedule.storepoint);
  for (const auto& activity : schedule.storepoint->activities()) {
    selection.add(activity.get());
  }
  selection.setFocusedColumn(tvx::ColumnDataTag{field});
  // Declared outside the loop so that the last result is still there for the label.
  std::string description;
  for (auto _ : state) {
    description = tvx::quick_filter_description(selection, *schedule.layout);
    // Keeps the compiler from dropping a result that nothing else in the loop reads.
    benchmark::DoNotOptimize(description);
  }
  // The label shows which text was built; substr from position 0 is valid for a shorter or empty
  // string too, which then appears whole.
  state.SetLabel(description.substr(0, 40));
}

void quick_filter_description_of_description(benchmark::State& state) {
  describe(state, tvx::ActivityDataTag{Target::Description});
}
void quick_filter_description_of_early_start(benchmark::State& state) {
  describe(state, tvx::ActivityDataTag{Target::EarlyStart});
}
void quick_filter_description_of_activity_type(benchmark::State& state) {
  describe(state, tvx::ActivityDataTag{Target::ActivityType});
}
void quick_filter_description_of_total_float(benchmark::State& state) {
  describe(state, tvx::ActivityDataTag{Target::TotalFloat});
}
void quick_filter_description_of_code(benchmark::State& state) {
  // The count must match the one in describe, so that the code's UUID comes from the schedule
  // being described. front() needs the storepoint to hold at least one code.
  const tvx::ActivityCode& phase = schedule_of(100000).storepoint->activityCodes().front();
  describe(state, tvx::ActivityDataTag{tvx::CodeAssignmentTag{phase.uuid()}});
}

BENCHMARK(quick_filter_description_of_description)->Unit(benchmark::kMillisecond);
BENCHMARK(quick_filter_description_of_early_start)->Unit(benchmark::kMillisecond);
BENCHMARK(quick_filter_description_of_activity_type)->Unit(benchmark::kMillisecond);
BENCHMARK(quick_filter_description_of_total_float)->Unit(benchmark::kMillisecond);
BENCHMARK(quick_filter_description_of_code)->Unit(benchmark::kMillisecond);

} // namespace
