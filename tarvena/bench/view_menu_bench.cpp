// The View menu's work at 100,000 activities (the render benchmarks'
// schedule, 250,000 relationships): a Path quick filter from 1,000 selected
// activities evaluated over every activity, and Collapse To, Expand Level
// and Expand All on a Gantt layout grouped three levels deep.

#include "tvx/app/view/quick_filters.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/filter/filter_pass.hpp"
#include "tvx/core/layout/group_collapse.hpp"

#include "gantt_bench_schedule.hpp"

#include <benchmark/benchmark.h>

namespace {

// One schedule serves both benchmarks, built on the first call, which each makes before its timed
// loop. It is handed out by reference, so whoever changes its layout has to put it back.
tvx::render::bench::GanttBenchSchedule& view_menu_bench_schedule() {
  static tvx::render::bench::GanttBenchSchedule schedule(100'000, tvx::render::bench::GanttBenchSpread::Consecutive,
                                                         true);
  return schedule;
}

void BM_ViewMenuPathQuickFilter(benchmark::State& state) {
  auto& schedule = view_menu_bench_schedule();
  tvx::ActivitySelection selection;
  selection.setStorepoint(schedule.storepoint);
  // Every hundredth activity: 1,000 spread over the chains.
  for (std::size_t index = 0; index < schedule.activities.size() && selection.size() < 1000; index += 100) {
    // With 100,000 activities the indexes run 0, 100, up to 99,900, which gives exactly the 1,000
    // wanted; the size limit matters only for a larger schedule.
    selection.add(schedule.activities[index]);
  }
  std::size_t passing = 0;
  for (auto _ : state) {
    // The filter and the pass are made anew in each iteration, so their setup is timed and nothing
    // a pass keeps is carried into the next.
    const tvx::Filter filter = tvx::app::make_quick_filter(tvx::app::QuickFilterKind::Path, selection);
    tvx::FilterPass pass(tvx::DataContext{nullptr, &schedule.project, schedule.storepoint, &schedule.layout});
    passing = 0;
    for (const tvx::Activity* activity : schedule.activities) {
      const tvx::CriteriaResult result = pass.passes(*filter.criteria(), *activity);
      // The result may hold something other than a bool, which counts as not passing; asking first
      // keeps std::get from throwing.
      passing += std::holds_alternative<bool>(result) && std::get<bool>(result) ? 1 : 0;
    }
    benchmark::DoNotOptimize(passing);
  }
  state.counters["selected"] = static_cast<double>(selection.size());
  state.counters["passing"] = static_cast<double>(passing);
}
BENCHMARK(BM_ViewMenuPathQuickFilter)->Unit(benchmark::kMillisecond);

// Three levels: the schedule's 20 areas of 25 phases, each phase split into
// 8 parts.
tvx::GroupNode three_level_groups() {
  auto& schedule = view_menu_bench_schedule();
  // A copy, so that the schedule's own tree keeps its two levels.
  tvx::GroupNode root = schedule.root;
  const tvx::GroupLevel level = schedule.levels.front();
  for (tvx::GroupNode& area : root.subgroups) {
    area.assigned = 1;
    for (tvx::GroupNode& phase : area.subgroups) {
      phase.assigned = 1;
      // The activities are taken out before the phase gets subgroups; the clear then makes sure
      // the phase holds none itself, as a moved-from vector need not be empty.
      std::vector<tvx::GroupedActivity> activities = std::move(phase.activities);
      phase.activities.clear();
      for (int part = 0; part < 8; ++part) {
        // The reference holds only until the next emplace_back, which may move the parts, so each
        // leaf is filled in within its own pass.
        tvx::GroupNode& leaf = phase.subgroups.emplace_back();
        leaf.key = tvx::ActivityData{fmt::format("Part {}", part)};
        leaf.level = level;
        leaf.assigned = 1;
      }
      for (std::size_t index = 0; index < activities.size(); ++index) {
        // Dealt out in turn: index 0 goes to part 0, 7 to part 7, 8 to part 0 again, so a phase of
        // 200 puts 25 in each part.
        phase.subgroups[index % 8].activities.push_back(activities[index]);
      }
    }
  }
  return root;
}

void BM_ViewMenuCollapseAndExpand(benchmark::State& state) {
  auto& schedule = view_menu_bench_schedule();
  static const tvx::GroupNode root = three_level_groups();
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Each iteration starts with nothing rolled up: collapse, expand that level, collapse again,
    // then empty the set, which is Expand All.
    tvx::collapse_to_level(&schedule.layout, root, level);
    benchmark::DoNotOptimize(schedule.layout.rolledUpGroups().size());
    tvx::expand_level(&schedule.layout, level);
    tvx::collapse_to_level(&schedule.layout, root, level);
    schedule.layout.setRolledUpGroups({});
  }
  // The loop leaves nothing rolled up, so the groups are collapsed once more, untimed, to count
  // them, and cleared again for the next run on the shared layout.
  tvx::collapse_to_level(&schedule.layout, root, level);
  state.counters["rolled_up"] = static_cast<double>(schedule.layout.rolledUpGroups().size());
  schedule.layout.setRolledUpGroups({});
}
BENCHMARK(BM_ViewMenuCollapseAndExpand)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
