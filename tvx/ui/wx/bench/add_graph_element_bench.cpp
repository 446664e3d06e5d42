// Opening the graph element dialog on a storepoint of 1,000 resources:
// sorting the list, filling the custom page's 10,000 resource quantities,
// laying out, showing and destroying. Runs on the private display (make
// bench).
#include "bench_toolkit.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/add_graph_element_dialog.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <wx/app.h>
#include <wx/frame.h>

namespace tvx::ui::wx {
namespace {

void BM_OpenAddGraphElementWithAThousandResources(benchmark::State& state) {
  wxFrame& frame = bench::bench_frame();
  BitmapManager::registerEmbeddedFiles();
  Project project;
  Storepoint* storepoint = project.createStorepoint("Current", true);
  for (int i = 0; i < 1000; ++i) {
    // Names out of order, so that the sort has work.
    storepoint->resources().addResource(std::make_shared<Resource>(
        fmt::format("Resource {:04}", (i * 7919) % 1000), static_cast<ResourceType>(i % 3), "hours", 8.0,
        BaseUnit::Hours, 8, currency_t{0}, currency_t{0}));
  }
  std::vector<MaterialSwatch> pool(material_palette.begin(), material_palette.end());
  for (auto _ : state) {
    auto* dialog = new AddGraphElementDialog(*storepoint, pool, &frame);
    dialog->Show();
    wxTheApp->ProcessIdle();
    dialog->Destroy();
    wxTheApp->ProcessIdle();
  }
}
BENCHMARK(BM_OpenAddGraphElementWithAThousandResources)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tvx::ui::wx
