// The chart windows' menus and drags over the render benchmarks' schedule
// (100,000 activities, 250,000 relationships): the cell and bar menus with
// every activity selected (inputs, the cells-equal description, the toolkit
// menu built and destroyed), Select Group Activities of one group holding
// every activity with the panes' window-free work on the new selection, and
// the loop check of one drag, with and without a loop.

#include "tvx/app/chart/chart_context_menus.hpp"
#include "tvx/app/chart/chart_group_menus.hpp"
#include "tvx/app/chart/chart_menu_popup.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/filter/quick_filter.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/ui/wx/dialogs/activity_editor_state.hpp"
#include "tvx/ui/wx/dialogs/assign_resources_state.hpp"
#include "tvx/ui/wx/dialogs/task_notes.hpp"

#include "bench_toolkit.hpp"
#include "gantt_bench_schedule.hpp"

#include <benchmark/benchmark.h>

#include <wx/menu.h>

namespace {

constexpr std::int64_t chart_menu_bench_activities = 100'000;

tvx::render::bench::GanttBenchSchedule& chart_menu_bench_schedule() {
  static tvx::render::bench::GanttBenchSchedule schedule(chart_menu_bench_activities,
                                                         tvx::render::bench::GanttBenchSpread::Consecutive, true);
  return schedule;
}

// Every activity selected, the last focused, the Description cell focused.
struct AllSelected {
  AllSelected() {
    auto& schedule = chart_menu_bench_schedule();
    selection.setStorepoint(schedule.storepoint);
    selection.replaceAll(schedule.activities);
    selection.setFocused(schedule.activities.back());
    selection.setFocusedColumn(tvx::ColumnDataTag(tvx::ActivityDataTag(tvx::ActivityDataTarget::Description)));
  }
  tvx::ActivitySelection selection;
};

void BM_ChartCellMenuAllSelected(benchmark::State& state) {
  if (!tvx::bench::toolkit_started()) {
    state.SkipWithError("no display");
    return;
  }
  auto& schedule = chart_menu_bench_schedule();
  AllSelected all;
  for (auto _ : state) {
    tvx::app::ChartMenuInputs inputs = tvx::app::chart_menu_inputs(all.selection);
    inputs.cellsEqualDescription = tvx::quick_filter_description(all.selection, schedule.layout);
    const std::unique_ptr<wxMenu> menu = tvx::app::build_chart_menu(tvx::app::gantt_cell_menu(inputs));
    benchmark::DoNotOptimize(menu->GetMenuItemCount());
  }
  state.counters["selected"] = static_cast<double>(all.selection.size());
}
BENCHMARK(BM_ChartCellMenuAllSelected)->Unit(benchmark::kMillisecond);

void BM_ChartBarMenuAllSelected(benchmark::State& state) {
  if (!tvx::bench::toolkit_started()) {
    state.SkipWithError("no display");
    return;
  }
  AllSelected all;
  for (auto _ : state) {
    const std::unique_ptr<wxMenu> menu =
        tvx::app::build_chart_menu(tvx::app::gantt_bar_menu(tvx::app::chart_menu_inputs(all.selection)));
    benchmark::DoNotOptimize(menu->GetMenuItemCount());
  }
}
BENCHMARK(BM_ChartBarMenuAllSelected)->Unit(benchmark::kMillisecond);

void BM_SelectGroupActivitiesOfEveryActivity(benchmark::State& state) {
  auto& schedule = chart_menu_bench_schedule();
  // One top group over the schedule's twenty, so that it holds every
  // activity.
  tvx::GroupNode tree;
  tvx::GroupNode& all = tree.subgroups.emplace_back();
  all.key = tvx::ActivityData{std::string("Everything")};
  all.level = schedule.levels.front();
  all.subgroups = schedule.root.subgroups;
  const tvx::GroupPath path{tvx::group_path_entry(all)};
  tvx::ActivitySelection selection;
  selection.setStorepoint(schedule.storepoint);
  tvx::ui::wx::ActivityEditorState editor(&schedule.project);
  tvx::ui::wx::TaskNotesState notes;
  tvx::ui::wx::AssignResourcesState resources(&schedule.project);
  for (auto _ : state) {
    state.PauseTiming();
    selection.clear();
    selection.add(schedule.activities[4]);
    state.ResumeTiming();
    benchmark::DoNotOptimize(tvx::app::select_group_activities(selection, tree, path));
    // The panes follow the new selection.
    const tvx::Activity* focused = selection.focused();
    benchmark::DoNotOptimize(editor.setActivity(focused->getUuid(), schedule.storepoint->getUuid(), true));
    benchmark::DoNotOptimize(notes.sync(selection));
    resources.showSelection(selection, schedule.storepoint->getUuid());
  }
  state.counters["selected"] = static_cast<double>(selection.size());
}
BENCHMARK(BM_SelectGroupActivitiesOfEveryActivity)->Unit(benchmark::kMillisecond);

// Arg 0: the last activity onto the first, a loop found at the end of the
// walk; 1: the first onto an activity that reaches the whole rest of the
// schedule without meeting it.
void BM_DragLoopCheck(benchmark::State& state) {
  auto& schedule = chart_menu_bench_schedule();
  const tvx::Activity& first = *schedule.activities.front();
  const tvx::Activity& last = *schedule.activities.back();
  const tvx::Activity& second = *schedule.activities[1];
  const bool loop = state.range(0) == 0;
  bool found = false;
  for (auto _ : state) {
    found = loop ? tvx::reaches_through_successors(last, first) : tvx::reaches_through_successors(first, second);
    benchmark::DoNotOptimize(found);
  }
  state.counters["loop"] = found ? 1.0 : 0.0;
}
BENCHMARK(BM_DragLoopCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
