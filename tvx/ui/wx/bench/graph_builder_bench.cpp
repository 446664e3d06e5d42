// The timescaled graph builder opened over a graph of 20 elements: the
// controls, the element list and the name suggestion.
#include "bench_toolkit.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/ui/wx/dialogs/timescaled_graph_builder.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

namespace {

void BM_GraphBuilderOpenWith20Elements(benchmark::State& state) {
  wxFrame& frame = tvx::ui::wx::bench::bench_frame();
  tvx::Project project;
  tvx::Storepoint* storepoint = project.createStorepoint("Planned", true);
  for (int i = 0; i < 100; ++i) {
    project.addGraph(std::make_unique<tvx::Graph>(fmt::format("Graph {}", i)));
  }
  tvx::Graph graph("");
  for (int i = 0; i < 20; ++i) {
    graph.addElement(std::make_unique<tvx::TimescaledHistogramGraphElement>(
        fmt::format("Element {}", i), tvx::ActivityDataTarget::CurrentStart, tvx::ActivityDataTarget::CurrentFinish,
        i % 2 == 0 ? tvx::ActivityDataTarget::LaborResourcesOriginalUnits
                   : tvx::ActivityDataTarget::LaborResourcesOriginalCost,
        std::nullopt, tvx::Color{0.5f, 0.5f, 0.5f, 1.0f}, std::vector<tvx::InheritedGraphElement>{}));
  }
  for (auto _ : state) {
    auto* dialog = new tvx::ui::wx::TimescaledGraphBuilderDialog(&project, storepoint, &graph, &frame);
    dialog->Show();
    wxTheApp->ProcessPendingEvents();
    benchmark::DoNotOptimize(dialog->model());
    state.PauseTiming();
    dialog->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GraphBuilderOpenWith20Elements)->Unit(benchmark::kMillisecond);

} // namespace
