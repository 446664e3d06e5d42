#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/default_network_bars.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/network/network_diagram.hpp"
#include "tvx/render/network/network_model.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>

namespace tvx::render::cairo {
namespace {

// `count` activities, three to a line, five days each, spread over 300
// days, under the bars of a new network layout.
struct NetworkSchedule {
  explicit NetworkSchedule(std::int64_t count) : layout(generate_uuid(), "Network") {
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    layout.timescaling().setBars(default_network_bars(project));
    const DateTime firstDay(boost::gregorian::date(2024, 3, 4));
    for (std::int64_t i = 0; i < count; ++i) {
      Activity activity(fmt::format("A{}", i), storepoint);
      const DateTime first = firstDay + boost::gregorian::days((i * 7) % 300);
      activity.setCurrentDates(make_date_period(first, first + boost::gregorian::days(5)));
      const Activity* created = storepoint->createActivity(std::move(activity));
      layout.setActivityLine(created->getUuid(), static_cast<std::int32_t>(i / 3 + 1));
      root.activities.push_back(GroupedActivity{created, DataContext{created, &project, storepoint, &layout, nullptr}});
    }
    platform = std::make_unique<CairoPlatformSpecifics>();
    NetworkModel::build(model, root, platform.get(), project, layout);
  }

  Project project;
  Storepoint* storepoint = nullptr;
  NetworkLayout layout;
  GroupNode root;
  std::unique_ptr<CairoPlatformSpecifics> platform;
  NetworkModel model;
};

constexpr int frame_width = 1600;
constexpr int frame_height = 1000;

// One frame of the diagram scrolled to the middle of the lines with the
// mouse over it: the scene and its drawing with cairo.
void BM_NetworkDiagramFrame(benchmark::State& state) {
  NetworkSchedule schedule(state.range(0));
  const NetworkModel& model = schedule.model;
  RenderPack pack;
  pack.platform = std::make_unique<CairoPlatformSpecifics>();
  const TimeScale scale{DateTime(boost::gregorian::date(2024, 3, 1)), 10};
  const Pane pane{"network_diagram", {40, 40, frame_width - 40, frame_height - 40},
                  {10.0 * 100, model.lineTops[model.lineTops.size() / 2]}};
  pack.mouse.position = {800, 500};
  pack.mouse.hasPosition = true;
  const std::function<bool(const Activity&)> isSelected = [](const Activity&) { return false; };
  const SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame_width, frame_height));
  UIActions actions;
  std::size_t commands = 0;
  for (auto _ : state) {
    pack.clear();
    network_diagram(actions, model, {}, schedule.project, schedule.layout, isSelected, scale, pane, pack);
    pack.endRoot();
    const ContextHandle clear(cairo_create(surface.get()));
    cairo_set_source_rgb(clear.get(), 1, 1, 1);
    cairo_paint(clear.get());
    benchmark::DoNotOptimize(draw(surface.get(), pack.rootList(), 1.0, 1.0, 1, nullptr));
    commands = pack.rootList().size();
  }
  state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_NetworkDiagramFrame)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tvx::render::cairo
