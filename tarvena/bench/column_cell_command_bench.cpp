// Fill Cell of Original Duration and Clear Cells of Predecessors over every
// activity of a project of 100,000 activities and 250,000 relationships
// connected end to end: Do and Undo of each.

#include "command_bench_project.hpp"

#include "tvx/app/commands/clear_cells_command.hpp"
#include "tvx/app/commands/fill_cell_command.hpp"

#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The shared network, every activity selected, the first focused.
struct CellBenchProject {
  CellBenchProject() {
    storepoint = project.createStorepoint("Planned", true);
    const std::vector<tvx::Activity*> activities = tvx::bench::build_bench_command_network(*storepoint);
    auto gantt_layout = std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), "Gantt");
    gantt_layout->setStorepoint(storepoint);
    // addLayout hands back the base type; the cast relies on that being the GanttLayout made just
    // above.
    gantt = static_cast<tvx::GanttLayout*>(project.addLayout(std::move(gantt_layout)));
    selection.setStorepoint(storepoint);
    for (tvx::Activity* activity : activities) {
      selection.add(activity);
    }
    // The first activity's duration is 1 + 0 % 7 = 1 day while the others run through 1 to 7, so
    // its value differs from most of the selected cells.
    selection.setFocused(activities.front());
    host.project_ = &project;
    host.layout_ = gantt;
    host.selection_ = &selection;
  }

  tvx::Project project;
  tvx::Storepoint* storepoint = nullptr;
  tvx::GanttLayout* gantt = nullptr;
  tvx::ActivitySelection selection;
  tvx::bench::BenchCommandHost host;
};

CellBenchProject& cell_bench_project() {
  static CellBenchProject project;
  return project;
}

// The indexes the first edit builds are not timed.
void cell_bench_do_or_undo(benchmark::State& state, wxCommand& command) {
  // This pair also leaves the command undone, the state time_do_or_undo expects, since both of its
  // branches begin with Do.
  command.Do();
  command.Undo();
  tvx::bench::time_do_or_undo(state, command);
}

void BM_FillCellOriginalDuration(benchmark::State& state) {
  CellBenchProject& p = cell_bench_project();
  // The selection is shared and keeps the column an earlier benchmark set, so the column is chosen
  // here, before the command is built from the selection.
  p.selection.setFocusedColumn(tvx::ColumnDataTag{tvx::ActivityDataTag{tvx::ActivityDataTarget::OriginalDuration}});
  tvx::app::FillCellCommand command(p.selection, *p.gantt, &p.host);
  cell_bench_do_or_undo(state, command);
}
BENCHMARK(BM_FillCellOriginalDuration)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ClearCellsPredecessors(benchmark::State& state) {
  CellBenchProject& p = cell_bench_project();
  p.selection.setFocusedColumn(tvx::ColumnDataTag{tvx::ActivityDataTag{tvx::ActivityDataTarget::Predecessors}});
  // Unlike the fill command, this one is not handed the selection; the host's selection_ points to
  // it.
  tvx::app::ClearCellsCommand command(*p.gantt, &p.host);
  cell_bench_do_or_undo(state, command);
  // Read after the last Undo, so it counts the full network: 99,999 + 99,998 + 49,999 = 249,996
  // links. A smaller number would mean that Undo did not bring them all back.
  state.counters["relationships"] = static_cast<double>(p.storepoint->getRelationships().size());
}
BENCHMARK(BM_ClearCellsPredecessors)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
