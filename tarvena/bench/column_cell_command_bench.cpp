// Fill Cell of Original Duration and Clear Cells of Predecessors over every
// activity of a project of 100,000 activities and 250,000 relationships
// connected end to end: Do and Undo of each.

#include "tvx/app/commands/clear_cells_command.hpp"
#include "tvx/app/commands/command_host.hpp"
#include "tvx/app/commands/fill_cell_command.hpp"

#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t cell_bench_activities = 100'000;

class CellBenchHost : public tvx::app::CommandHost {
public:
  tvx::Project* project() override { return project_; }
  tvx::Layout* activeLayout() override { return layout_; }
  tvx::ActivitySelection* activeSelection() override { return selection_; }
  void modify() override {}
  void updateAllViews(const tvx::app::ProjectViewUpdateHints*) override {}
  int showMessage(const wxString&, const wxString&, long) override { return 0; }
  void enterUpdateModeMenus() override {}
  void leaveUpdateModeMenus() override {}
  void syncActivityCodes(bool) override {}
  void refitPanes() override {}
  void rebuildUserDefinedFields() override {}

  tvx::Project* project_ = nullptr;
  tvx::Layout* layout_ = nullptr;
  tvx::ActivitySelection* selection_ = nullptr;
};

// Activity i links to i+1, to i+2 and, for every second activity, to i+3;
// every activity is selected, the first focused.
struct CellBenchProject {
  CellBenchProject() {
    storepoint = project.createStorepoint("Planned", true);
    storepoint->reserveActivities(cell_bench_activities);
    std::vector<tvx::Activity*> activities;
    activities.reserve(cell_bench_activities);
    for (std::size_t i = 0; i < cell_bench_activities; ++i) {
      tvx::Activity activity(fmt::format("A{}", 1000 + i * 10), storepoint);
      activity.setOriginalDurationValue(tvx::BaseSpan{static_cast<std::int64_t>(1 + i % 7), tvx::BaseUnit::Days});
      activities.push_back(storepoint->createActivity(std::move(activity)));
    }
    std::vector<tvx::Relationship> links;
    for (std::size_t i = 0; i < activities.size(); ++i) {
      for (std::size_t step : {1u, 2u, 3u}) {
        if ((step == 3 && i % 2 != 0) || i + step >= activities.size()) {
          continue;
        }
        links.emplace_back(activities[i], activities[i + step], tvx::RelationshipType::FinishToStart,
                           tvx::BaseSpan{0, tvx::BaseUnit::Days}, false);
      }
    }
    storepoint->createRelationships(links);
    auto gantt_layout = std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), "Gantt");
    gantt_layout->setStorepoint(storepoint);
    gantt = static_cast<tvx::GanttLayout*>(project.addLayout(std::move(gantt_layout)));
    selection.setStorepoint(storepoint);
    for (tvx::Activity* activity : activities) {
      selection.add(activity);
    }
    selection.setFocused(activities.front());
    host.project_ = &project;
    host.layout_ = gantt;
    host.selection_ = &selection;
  }

  tvx::Project project;
  tvx::Storepoint* storepoint = nullptr;
  tvx::GanttLayout* gantt = nullptr;
  tvx::ActivitySelection selection;
  CellBenchHost host;
};

CellBenchProject& cell_bench_project() {
  static CellBenchProject project;
  return project;
}

// Times Do (argument 0) or Undo (1), the other step untimed.
void cell_bench_do_or_undo(benchmark::State& state, wxCommand& command) {
  const bool undo = state.range(0) == 1;
  command.Do();  // the indexes the first edit builds are not timed
  command.Undo();
  for (auto _ : state) {
    if (undo) {
      state.PauseTiming();
      command.Do();
      state.ResumeTiming();
      benchmark::DoNotOptimize(command.Undo());
    } else {
      benchmark::DoNotOptimize(command.Do());
      state.PauseTiming();
      command.Undo();
      state.ResumeTiming();
    }
  }
  state.SetLabel(undo ? "Undo" : "Do");
}

void BM_FillCellOriginalDuration(benchmark::State& state) {
  CellBenchProject& p = cell_bench_project();
  p.selection.setFocusedColumn(tvx::ColumnDataTag{tvx::ActivityDataTag{tvx::ActivityDataTarget::OriginalDuration}});
  tvx::app::FillCellCommand command(p.selection, *p.gantt, &p.host);
  cell_bench_do_or_undo(state, command);
}
BENCHMARK(BM_FillCellOriginalDuration)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ClearCellsPredecessors(benchmark::State& state) {
  CellBenchProject& p = cell_bench_project();
  p.selection.setFocusedColumn(tvx::ColumnDataTag{tvx::ActivityDataTag{tvx::ActivityDataTarget::Predecessors}});
  tvx::app::ClearCellsCommand command(*p.gantt, &p.host);
  cell_bench_do_or_undo(state, command);
  state.counters["relationships"] = static_cast<double>(p.storepoint->getRelationships().size());
}
BENCHMARK(BM_ClearCellsPredecessors)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
