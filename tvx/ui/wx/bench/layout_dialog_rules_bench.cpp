// The window-free work of the layout dialogs at 100,000 activities: a blank
// network layout, a clone, the manager's list over 500 layouts, the copy of
// an imported layout, and one preview cell of the bar and sightline lists.
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/layout/network_lines.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/ui/wx/dataview/bar_style_rules.hpp"
#include "tvx/ui/wx/dataview/sightline_rules.hpp"
#include "tvx/ui/wx/dialogs/layout_creation_rules.hpp"
#include "tvx/ui/wx/dialogs/layout_manager_state.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

namespace {

// A project of the given number of unlinked activities and its default
// Gantt layout.
std::unique_ptr<tvx::Project> layout_bench_project(int activities) {
  auto project = std::make_unique<tvx::Project>();
  tvx::Storepoint* storepoint = project->createStorepoint("Current", true);
  for (int i = 1; i <= activities; ++i) {
    storepoint->createActivity(tvx::Activity(fmt::format("A{}", i), tvx::generate_uuid(), storepoint));
  }
  project->addDefaultFilters();
  project->addDefaultLayoutIfNecessary();
  return project;
}

tvx::Project& layout_bench_large_project() {
  static const std::unique_ptr<tvx::Project> project = layout_bench_project(100'000);
  return *project;
}

void BM_BlankNetworkLayoutOf100000Activities(benchmark::State& state) {
  tvx::Project& project = layout_bench_large_project();
  for (auto _ : state) {
    benchmark::DoNotOptimize(tvx::ui::wx::make_blank_network_layout(project, "Network"));
  }
}
BENCHMARK(BM_BlankNetworkLayoutOf100000Activities)->Unit(benchmark::kMillisecond);

// A network layout, which keeps a line per activity.
void BM_CloneLayoutOf100000Activities(benchmark::State& state) {
  tvx::Project& project = layout_bench_large_project();
  const std::unique_ptr<tvx::Layout> layout = tvx::ui::wx::make_blank_network_layout(project, "Network");
  for (auto _ : state) {
    benchmark::DoNotOptimize(layout->clone("Copy"));
  }
}
BENCHMARK(BM_CloneLayoutOf100000Activities)->Unit(benchmark::kMillisecond);

void BM_ImportCopyOf100000Activities(benchmark::State& state) {
  tvx::Project& target = layout_bench_large_project();
  static const std::unique_ptr<tvx::Project> source = layout_bench_project(1'000);
  for (auto _ : state) {
    tvx::ui::wx::LayoutManagerState manager(target);
    benchmark::DoNotOptimize(manager.importCopy(*source->layouts().front()));
  }
}
BENCHMARK(BM_ImportCopyOf100000Activities)->Unit(benchmark::kMillisecond);

void BM_ManagerListOf500Layouts(benchmark::State& state) {
  static const std::unique_ptr<tvx::Project> project = [] {
    auto made = layout_bench_project(10);
    for (int i = 0; i < 499; ++i) {
      made->addLayout(std::make_unique<tvx::GanttLayout>(tvx::generate_uuid(), fmt::format("Layout {}", 7919 * i % 499)));
    }
    return made;
  }();
  for (auto _ : state) {
    tvx::ui::wx::LayoutManagerState manager(*project);
    benchmark::DoNotOptimize(manager.listedLayouts());
    benchmark::DoNotOptimize(manager.isNameTaken("Layout 500"));
  }
}
BENCHMARK(BM_ManagerListOf500Layouts)->Unit(benchmark::kMillisecond);

void BM_PreviewCells(benchmark::State& state) {
  tvx::render::RenderPack pack;
  const tvx::Bar bar = layout_bench_large_project().layouts().front() != nullptr
                           ? tvx::get_timescaling(*layout_bench_large_project().layouts().front())->bars().front()
                           : tvx::Bar{};
  const auto sightlines = tvx::default_sightlines();
  tvx::render::cairo::SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 120, 30));
  for (auto _ : state) {
    tvx::ui::wx::build_bar_preview(pack, bar, {0, 0, 120, 30}, 1.0, {0, 0});
    tvx::render::cairo::draw(surface.get(), pack, 1.0, 1.0, 0, nullptr);
    tvx::ui::wx::build_sightline_preview(pack, sightlines[6], {0, 0, 120, 30}, 1.0, {0, 0});
    tvx::render::cairo::draw(surface.get(), pack, 1.0, 1.0, 0, nullptr);
  }
}
BENCHMARK(BM_PreviewCells)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The share of the blank network layout that places the activities on
// lines.
void BM_NetworkLinesOf100000Activities(benchmark::State& state) {
  tvx::Project& project = layout_bench_large_project();
  tvx::NetworkLayout layout(tvx::generate_uuid(), "Lines");
  layout.setStorepoint(project.currentStorepoint());
  for (auto _ : state) {
    benchmark::DoNotOptimize(tvx::assign_network_lines(layout, *project.currentStorepoint(), &project));
  }
}
BENCHMARK(BM_NetworkLinesOf100000Activities)->Unit(benchmark::kMillisecond);

} // namespace
