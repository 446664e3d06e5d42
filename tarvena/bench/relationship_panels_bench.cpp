// The relationship panels on 100,000 activities and 250,000
// relationships: the rows and cell texts of both panels for the focused
// activity, both panels' grids rebuilt in an open project view (on the
// private display), and the loop check of a typed ID that walks the whole
// 100,000-long chain.

#include "bench_toolkit.hpp"
#include "tvx/app/view/project_view_context.hpp"
#include "command_bench_project.hpp"
#include "project_view_bench.hpp"

#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/dialogs/pred_succ_panel.hpp"
#include "tvx/app/dialogs/pred_succ_rules.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/app/static_names.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/format/date_format.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the panels' row and loop-check functions on a bare project and the panels' grids inside a
// project view. Two function-local statics supply the data: the row and loop benchmarks share one
// bare network, while the grid benchmark has a network of its own within the opened view. Each is
// built on first use, ahead of the timed loop, so the building stays out of the figures.
struct PanelBenchProject {
  PanelBenchProject() {
    storepoint = project.createStorepoint("Planned", true);
    activities = tvx::bench::build_bench_command_network(*storepoint);
  }
  tvx::Project project;
  tvx::Storepoint* storepoint = nullptr;
  std::vector<tvx::Activity*> activities;
};

// A run filtered down to the grid benchmark never calls this, so it builds only the view's
// network.
PanelBenchProject& panel_bench_project() {
  static PanelBenchProject project;
  return project;
}

void BM_RelationshipPanelsRefresh(benchmark::State& state) {
  PanelBenchProject& p = panel_bench_project();
  const tvx::DateFormat format;
  std::size_t step = 0;
  for (auto _ : state) {
    // 7919 shares no factor with 100,000, so at that size the stride visits every activity before
    // repeating one: indices 0, 7919, 15838, and at step 13 102947 wraps to 2947.
    const tvx::Activity& shown = *p.activities[(step++ * 7919) % p.activities.size()];
    // One iteration covers both panels, so the reported time is their sum.
    for (const bool predecessors : {true, false}) {
      for (const tvx::app::PredSuccRow& row : tvx::app::pred_succ_rows(*p.storepoint, shown, predecessors)) {
        benchmark::DoNotOptimize(tvx::app::pred_succ_row_texts(row, format));
        benchmark::DoNotOptimize(tvx::app::pred_succ_type_choices(row.relationship));
      }
    }
  }
}
BENCHMARK(BM_RelationshipPanelsRefresh)->Unit(benchmark::kMicrosecond);

// A project view over the network with both panels shown, made once.
struct PanelViewBenchFixture {
  PanelViewBenchFixture() {
    auto owned = std::make_unique<tvx::Project>();
    storepoint = owned->createStorepoint("Planned", true);
    activities = tvx::bench::build_bench_command_network(*storepoint);
    auto layout = std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), "Gantt");
    layout->setStorepoint(storepoint);
    owned->addLayout(std::move(layout));
    // The move hands over ownership without relocating the project, so the raw storepoint and
    // activity pointers taken above still point into it.
    opened = std::make_unique<tvx::bench::BenchProjectView>(std::move(owned), "panels.tqd");
    view = opened->view;
    for (std::string_view pane : {tvx::app::predecessors_pane, tvx::app::successors_pane}) {
      // Toggling a pane that is already shown would hide it.
      if (!view->paneShown(pane)) {
        view->togglePane(pane);
      }
    }
    tvx::bench::BenchProjectView::settle();
  }
  std::unique_ptr<tvx::bench::BenchProjectView> opened;
  tvx::app::ProjectView* view = nullptr;
  tvx::Storepoint* storepoint = nullptr;
  std::vector<tvx::Activity*> activities;
};

PanelViewBenchFixture* panel_view_bench_fixture() {
  // Decided once: a null from the first call is returned by every later one. The fixture is never
  // deleted, so its windows are not torn down during static destruction.
  static PanelViewBenchFixture* fixture = tvx::bench::toolkit_started() ? new PanelViewBenchFixture : nullptr;
  return fixture;
}

void BM_RelationshipPanelGridsRefresh(benchmark::State& state) {
  PanelViewBenchFixture* fixture = panel_view_bench_fixture();
  tvx::ActivitySelection* selection = fixture != nullptr ? fixture->view->context().activeSelection() : nullptr;
  if (selection == nullptr) {
    state.SkipWithError("no project view");
    // SkipWithError does not leave the function; without the return a null selection would be
    // dereferenced below.
    return;
  }
  std::size_t step = 0;
  for (auto _ : state) {
    tvx::Activity* shown = fixture->activities[(step++ * 7919) % fixture->activities.size()];
    // Without the clear, the selection would grow from one iteration to the next.
    selection->clear();
    selection->add(shown);
    fixture->view->predecessorPanel()->refresh();
    fixture->view->successorPanel()->refresh();
    benchmark::DoNotOptimize(fixture->view->successorPanel()->grid()->GetNumberRows());
  }
}
BENCHMARK(BM_RelationshipPanelGridsRefresh)->Unit(benchmark::kMicrosecond);

// The first activity typed into the last one's successor panel: every
// activity lies between them.
void BM_TypedIdLoopCheckOverTheWholeChain(benchmark::State& state) {
  PanelBenchProject& p = panel_bench_project();
  tvx::Activity& last = *p.activities.back();
  const std::string first = p.activities.front()->getId();
  for (auto _ : state) {
    const tvx::app::TypedIdCheck check = tvx::app::check_typed_id(*p.storepoint, last, first, false);
    // Making the first activity a successor of the last closes the chain into a loop. Any other
    // outcome means the full walk was not measured, so the run is reported as an error.
    if (check.outcome != tvx::app::TypedIdOutcome::Loop) {
      state.SkipWithError("no loop found");
      break;
    }
  }
}
BENCHMARK(BM_TypedIdLoopCheckOverTheWholeChain)->Unit(benchmark::kMillisecond);

} // namespace
