/*
 * Times one frame of the network diagram, from building its commands in a RenderPack to drawing
 * them with cairo. Schedule and model are built once, before the loop; each lap then clears the
 * pack, fills it again and draws it on the same surface. The laps are timed through BenchmarkGoal,
 * which is given the 16 ms goal.
 */
#include "network_bench_schedule.hpp"

#include "tvx/testing/benchmark_goal.hpp"

#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/network/network_diagram.hpp"
#include "tvx/render/network/network_model.hpp"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace tvx::render::cairo {
namespace {

constexpr int frame_width = 1600;
constexpr int frame_height = 1000;

// One frame of the diagram scrolled to the middle of the lines with the
// mouse over it: the scene and its drawing with cairo into an image
// surface. Goal: 16 ms (a frame at 60 Hz).
void BM_NetworkDiagramFrame(benchmark::State& state) {
  bench::NetworkBenchSchedule schedule(state.range(0), 7);
  CairoPlatformSpecifics platform;
  NetworkModel model;
  NetworkModel::build(model, schedule.root, &platform, schedule.project, schedule.layout);
  RenderPack pack;
  pack.platform = std::make_unique<CairoPlatformSpecifics>();
  const TimeScale scale{DateTime(boost::gregorian::date(2024, 3, 1)), 10};
  // Scrolls 100 days right of the scale's start at 10 pixels a day, and down to the middle line.
  // The model must have at least one line, since lineTops is indexed at half its size.
  const Pane pane{"network_diagram", {40, 40, frame_width - 40, frame_height - 40},
                  {10.0 * 100, model.lineTops[model.lineTops.size() / 2]}};
  pack.mouse.position = {800, 500};
  pack.mouse.hasPosition = true;
  const std::function<bool(const Activity&)> isSelected = [](const Activity&) { return false; };
  const SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame_width, frame_height));
  UIActions actions;
  std::size_t commands = 0;
  tvx::testing::BenchmarkGoal timer(state, 16.0);
  for (auto _ : state) {
    timer.lap([&] {
      pack.clear();
      network_diagram(actions, model, {}, schedule.project, schedule.layout, isSelected, scale, pane, pack);
      pack.endRoot();
      const ContextHandle clear(cairo_create(surface.get()));
      cairo_set_source_rgb(clear.get(), 1, 1, 1);
      cairo_paint(clear.get());
      benchmark::DoNotOptimize(draw(surface.get(), pack.rootList(), 1.0, 1.0, 1, nullptr));
    });
    // Read outside the lap, so it adds nothing to the lap's time.
    commands = pack.rootList().size();
  }
  timer.report();
  state.counters["commands"] = static_cast<double>(commands);
}
// UseManualTime makes the library count only the times handed to it, not its own clock around the
// loop.
BENCHMARK(BM_NetworkDiagramFrame)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
} // namespace tvx::render::cairo
