// One filtering pass over every activity of the shared generated schedule:
// each of the 18 default filters, and the "Path" quick filter of one
// selected activity (the activity itself, its deep predecessors and its
// deep successors), over 10,000 and 100,000 activities so that growth can
// be read off the sizes. A pass resolves literal operands and gathers deep
// sets once, so each pass is linear in the activities.
//
// Until expressions evaluate, the expression bounds of "4 Week Lookahead"
// count as absent (their warnings are silenced here).

#include "bench_schedule.hpp"

#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/filter/filter_pass.hpp"
#include "tvx/core/filter/quick_filter.hpp"
#include "tvx/core/project/default_filters.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <vector>

namespace {

using tvx::bench::context_of;
using tvx::bench::Schedule;
using tvx::bench::schedule_of;

// Runs one pass per iteration and counts the activities that pass.
void run_passes(benchmark::State& state, const Schedule& schedule, const tvx::Filter& filter) {
  spdlog::set_level(spdlog::level::off);
  std::size_t passed = 0;
  for (auto _ : state) {
    tvx::FilterPass pass(context_of(schedule, nullptr));
    passed = 0;
    for (const auto& activity : schedule.storepoint->activities()) {
      const tvx::CriteriaResult result = pass.passes(filter, *activity);
      passed += std::holds_alternative<bool>(result) && std::get<bool>(result);
    }
    benchmark::DoNotOptimize(passed);
  }
  spdlog::set_level(spdlog::level::info);
  state.counters["passed"] = static_cast<double>(passed);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * schedule.storepoint->activityCount()));
}

template <std::size_t Count>
void default_filter(benchmark::State& state) {
  const std::vector<tvx::Filter> filters = tvx::default_filters();
  const tvx::Filter& filter = filters.at(static_cast<std::size_t>(state.range(0)));
  state.SetLabel(filter.getName());
  run_passes(state, schedule_of(Count), filter);
}

// "Path": the selected activity, its deep predecessors and its deep successors.
template <std::size_t Count>
void path_quick_filter(benchmark::State& state) {
  Schedule& schedule = schedule_of(Count);
  tvx::ActivitySelection selection;
  selection.setStorepoint(schedule.storepoint);
  selection.add(schedule.storepoint->activities()[Count / 2 + 50].get());
  auto path = std::make_unique<tvx::ContainerCriteria>(tvx::ContainerReduceOperator::AnyOf);
  path->addChild(std::make_unique<tvx::ContainerCriteria>(tvx::selected_activities_criteria(selection)));
  path->addChild(std::make_unique<tvx::ContainerCriteria>(tvx::deep_predecessors_criteria(selection)));
  path->addChild(std::make_unique<tvx::ContainerCriteria>(tvx::deep_successors_criteria(selection)));
  tvx::Filter filter("Path");
  filter.setCriteria(std::move(path));
  run_passes(state, schedule, filter);
}

void all_default_filters(benchmark::internal::Benchmark* bench) {
  for (int i = 0; i < 18; ++i) {
    bench->Arg(i);
  }
  bench->Unit(benchmark::kMillisecond);
}

BENCHMARK_TEMPLATE(default_filter, 10000)->Apply(all_default_filters);
BENCHMARK_TEMPLATE(default_filter, 100000)->Apply(all_default_filters);
BENCHMARK_TEMPLATE(path_quick_filter, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(path_quick_filter, 100000)->Unit(benchmark::kMillisecond);

} // namespace
