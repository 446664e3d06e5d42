// The chart windows' menus and drags over the render benchmarks' schedule
// (100,000 activities, 250,000 relationships): the cell and bar menus with
// every activity selected (inputs, the cells-equal description, the toolkit
// menu built and destroyed; the cell menu by the focused column's kind),
// Select Group Activities of one group holding
// every activity with the panes' window-free work on the new selection, and
// the loop check of one drag, with and without a loop.

#include "tvx/app/chart/chart_context_menus.hpp"
#include "tvx/app/chart/chart_group_menus.hpp"
#include "tvx/app/chart/chart_menu_popup.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/code_assignment.hpp"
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

// What the cell menu's columns read besides the shared schedule: total
// floats of four values, late dates (the early dates show only when
// scheduled) and a code of ten values, each activity holding one.
void add_menu_columns(tvx::render::bench::GanttBenchSchedule& schedule) {
  tvx::ActivityCode code("Phase", tvx::generate_uuid());
  for (int i = 0; i < 10; ++i) {
    code.addValue(tvx::ActivityCodeValue(fmt::format("P{}", i), tvx::generate_uuid()));
  }
  schedule.storepoint->addActivityCode(code);
  const tvx::ActivityCode& phase = *schedule.storepoint->findActivityCode(code.uuid());
  std::vector<tvx::CodeAssignment> codes;
  codes.reserve(schedule.activities.size());
  for (std::size_t i = 0; i < schedule.activities.size(); ++i) {
    tvx::Activity& activity = *schedule.activities[i];
    activity.setTotalFloat(tvx::BaseSpan{static_cast<std::int32_t>(i % 4), tvx::BaseUnit::Days});
    // Scheduled, so that the early dates show.
    activity.setLateDates(activity.earlyPeriod());
    codes.push_back(tvx::CodeAssignment{activity.getUuid(), phase.uuid(), phase.values()[i % 10].uuid()});
  }
  schedule.storepoint->addCodeAssignments(codes);
}

tvx::render::bench::GanttBenchSchedule& chart_menu_bench_schedule() {
  static tvx::render::bench::GanttBenchSchedule schedule(chart_menu_bench_activities,
                                                         tvx::render::bench::GanttBenchSpread::Consecutive, true);
  static const bool added = (add_menu_columns(schedule), true);
  (void)added;
  return schedule;
}

// The focused column of the cell menu, by Arg: 0 Description (all
// distinct texts), 1 Early Start (400 dates), 2 Activity Type (one), 3
// Total Float (four spans), 4 the code (ten values).
tvx::ColumnDataTag chart_menu_bench_column(std::int64_t kind) {
  using Target = tvx::ActivityDataTarget;
  switch (kind) {
  case 1:
    return tvx::ColumnDataTag(tvx::ActivityDataTag(Target::EarlyStart));
  case 2:
    return tvx::ColumnDataTag(tvx::ActivityDataTag(Target::ActivityType));
  case 3:
    return tvx::ColumnDataTag(tvx::ActivityDataTag(Target::TotalFloat));
  case 4:
    return tvx::ColumnDataTag(tvx::ActivityDataTag(
        tvx::CodeAssignmentTag{chart_menu_bench_schedule().storepoint->activityCodes().front().uuid()}));
  default:
    return tvx::ColumnDataTag(tvx::ActivityDataTag(Target::Description));
  }
}

// Every activity selected, the last focused, a cell of the column focused.
struct AllSelected {
  explicit AllSelected(const tvx::ColumnDataTag& column = chart_menu_bench_column(0)) {
    auto& schedule = chart_menu_bench_schedule();
    selection.setStorepoint(schedule.storepoint);
    selection.replaceAll(schedule.activities);
    selection.setFocused(schedule.activities.back());
    selection.setFocusedColumn(column);
  }
  tvx::ActivitySelection selection;
};

void BM_ChartCellMenuAllSelected(benchmark::State& state) {
  if (!tvx::bench::toolkit_started()) {
    state.SkipWithError("no display");
    return;
  }
  auto& schedule = chart_menu_bench_schedule();
  AllSelected all(chart_menu_bench_column(state.range(0)));
  std::string description;
  for (auto _ : state) {
    tvx::app::ChartMenuInputs inputs = tvx::app::chart_menu_inputs(all.selection);
    inputs.cellsEqualDescription = tvx::quick_filter_description(all.selection, schedule.layout);
    const std::unique_ptr<wxMenu> menu = tvx::app::build_chart_menu(tvx::app::gantt_cell_menu(inputs));
    benchmark::DoNotOptimize(menu->GetMenuItemCount());
    description = std::move(inputs.cellsEqualDescription);
  }
  state.counters["selected"] = static_cast<double>(all.selection.size());
  state.SetLabel(description.substr(0, 40));
}
BENCHMARK(BM_ChartCellMenuAllSelected)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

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
