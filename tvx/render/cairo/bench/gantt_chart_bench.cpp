#include "gantt_bench_schedule.hpp"

#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/gantt/gantt_diagram.hpp"
#include "tvx/render/gantt/gantt_grid.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/gantt/gantt_relationship_lines.hpp"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tvx::render::cairo {
namespace {

// The shared schedule, related, its activities in consecutive subgroups,
// with its model and relationship lines built.
struct RelatedSchedule : bench::GanttBenchSchedule {
  explicit RelatedSchedule(std::int64_t count) : GanttBenchSchedule(count, bench::GanttBenchSpread::Consecutive, true) {
    model.build(root, platform, project, layout);
    lines.build(model, layout);
  }

  CairoPlatformSpecifics platform;
  GanttModel model;
  GanttRelationshipLines lines;
};

constexpr int frame_width = 1600;
constexpr int frame_height = 1000;

// One frame of the whole chart, grid and diagram with relationship lines,
// scrolled to the middle of the rows with the mouse over the diagram:
// building the scene and drawing it with cairo. The cost must not depend on
// the activity count.
void BM_GanttChartFrame(benchmark::State& state) {
  RelatedSchedule schedule(state.range(0));
  const GanttModel& model = schedule.model;
  RenderPack pack;
  pack.platform = std::make_unique<CairoPlatformSpecifics>();
  const std::size_t middle = model.visibleRows[model.visibleRows.size() / 2];
  const double top = span_begin(model.rows[middle]);
  const Pane grid{"gantt_columns", {0, 40, 600, frame_height - 40}, {0, top}};
  const TimeScale scale{DateTime(boost::gregorian::date(2024, 1, 1)), 10};
  // The diagram shows the dates of the middle rows.
  const Pane diagram{"gantt_diagram", {600, 40, frame_width - 600, frame_height - 40}, {10.0 * 150, top}};
  pack.mouse.position = {1000, 500};
  pack.mouse.hasPosition = true;
  const std::function<bool(const Activity&)> isSelected = [](const Activity&) { return false; };
  const std::function<bool(const ColumnDataTag&)> isFocusedColumn = [](const ColumnDataTag&) { return false; };
  const std::optional<std::string> editorText;
  const SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame_width, frame_height));
  UIActions actions;
  std::size_t commands = 0;
  for (auto _ : state) {
    pack.clear();
    gantt_columns(actions, model, schedule.levels, schedule.layout.columns(), schedule.project, schedule.layout,
                  isSelected, nullptr, isFocusedColumn, editorText, grid, pack);
    UIActions diagramActions = gantt_diagram(model, schedule.lines, schedule.levels, schedule.project,
                                             schedule.layout, isSelected, scale, diagram, pack);
    pack.endRoot();
    const ContextHandle clear(cairo_create(surface.get()));
    cairo_set_source_rgb(clear.get(), 1, 1, 1);
    cairo_paint(clear.get());
    benchmark::DoNotOptimize(draw(surface.get(), pack.rootList(), 1.0, 1.0, 1, nullptr));
    benchmark::DoNotOptimize(diagramActions.data());
    commands = pack.rootList().size();
  }
  state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_GanttChartFrame)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tvx::render::cairo
