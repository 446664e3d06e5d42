// The graph selection panel of a Gantt window over a project of 100
// graphs: rebuilding its list, as after every change made through it.
#include "bench_toolkit.hpp"
#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/graph_selection_panel.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/app/view/project_view_context.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <wx/dataview.h>
#include <wx/docview.h>

namespace {

// Times refreshGraphList on the panel of one Gantt window whose project holds 100 graphs. The
// fixture is made on first use, provided the toolkit started, and stays for the rest of the
// process. Its constructor completes the project before the document takes it, then makes the
// view, the frame and the window in that order, since each is reached through the one before. The
// benchmark only refreshes the list, so its iterations work on the same graphs.
struct GraphPanelBenchFixture {
  GraphPanelBenchFixture() {
    manager = new wxDocManager;
    tvx::app::add_project_document_template(manager);
    auto* document =
        dynamic_cast<tvx::app::ProjectDocument*>(manager->CreateDocument("graphs.tqd", wxDOC_NEW | wxDOC_SILENT));
    auto owned = std::make_unique<tvx::Project>();
    tvx::Storepoint* storepoint = owned->createStorepoint("Planned", true);
    auto made = std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), "Gantt");
    made->setStorepoint(storepoint);
    // Kept as a plain pointer because both made and owned are empty by the time the window's
    // parameters need the layout.
    auto* layout = static_cast<tvx::GanttLayout*>(owned->addLayout(std::move(made)));
    for (int i = 0; i < 100; ++i) {
      owned->addGraph(std::make_unique<tvx::Graph>(fmt::format("Graph {}", i)));
    }
    document->setProject(std::move(owned));
    document->GetDocumentTemplate()->CreateView(document, 0);
    auto* view = dynamic_cast<tvx::app::ProjectView*>(document->GetFirstView());
    auto* frame = dynamic_cast<tvx::app::ProjectFrame*>(view->GetFrame());
    tvx::app::GanttWindowParameters parameters;
    parameters.layout = layout;
    // Has to be set before the window is constructed, as the parameters are moved into it.
    parameters.graphsShown = true;
    window = new tvx::app::GanttWindow(frame, &view->context(), std::move(parameters));
    frame->SetClientSize(1920, 1080);
    frame->Show();
    window->SetSize(frame->GetClientSize());
    // Null if the window has no such panel or it is of another type, which the benchmark tests
    // for.
    panel = dynamic_cast<tvx::app::GraphSelectionPanel*>(window->graphSelectionPanel());
    // Events queued while the window was made are handled here, before the timing starts.
    wxTheApp->ProcessPendingEvents();
  }
  wxDocManager* manager = nullptr;
  tvx::app::GanttWindow* window = nullptr;
  tvx::app::GraphSelectionPanel* panel = nullptr;
};

GraphPanelBenchFixture* graph_panel_bench_fixture() {
  static GraphPanelBenchFixture* fixture = tvx::bench::toolkit_started() ? new GraphPanelBenchFixture : nullptr;
  return fixture;
}

void BM_GraphSelectionPanelRefreshOf100Graphs(benchmark::State& state) {
  GraphPanelBenchFixture* bench = graph_panel_bench_fixture();
  // A fixture can exist without a panel, so both pointers are tested; either case skips with the
  // same message.
  if (bench == nullptr || bench->panel == nullptr) {
    state.SkipWithError("no display");
    return;
  }
  for (auto _ : state) {
    bench->panel->refreshGraphList();
  }
  state.counters["rows"] = static_cast<double>(bench->panel->graphList->GetItemCount());
}
BENCHMARK(BM_GraphSelectionPanelRefreshOf100Graphs)->Unit(benchmark::kMillisecond);

} // namespace
