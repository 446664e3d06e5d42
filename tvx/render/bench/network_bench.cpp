#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/default_network_bars.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/network/network_model.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

namespace tvx::render {
namespace {

// A project of `count` activities, three to a line, in a layout with the
// bars of a new network layout.
struct NetworkProject {
  explicit NetworkProject(std::int64_t count) : layout(generate_uuid(), "Network") {
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    layout.timescaling().setBars(default_network_bars(project));
    const DateTime firstDay(boost::gregorian::date(2024, 3, 4));
    for (std::int64_t i = 0; i < count; ++i) {
      Activity activity(fmt::format("A{}", i), storepoint);
      const DateTime first = firstDay + boost::gregorian::days(i % 300);
      activity.setCurrentDates(make_date_period(first, first + boost::gregorian::days(5)));
      const Activity* created = storepoint->createActivity(std::move(activity));
      layout.setActivityLine(created->getUuid(), static_cast<std::int32_t>(i / 3 + 1));
      root.activities.push_back(GroupedActivity{created, DataContext{created, &project, storepoint, &layout, nullptr}});
    }
  }

  Project project;
  Storepoint* storepoint = nullptr;
  NetworkLayout layout;
  GroupNode root;
};

void BM_NetworkModelBuild(benchmark::State& state) {
  NetworkProject network(state.range(0));
  for (auto _ : state) {
    NetworkModel model;
    NetworkModel::build(model, network.root, nullptr, network.project, network.layout);
    benchmark::DoNotOptimize(model.lineTops.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NetworkModelBuild)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One frame of the line-number strip scrolled to the middle of the lines.
void BM_NetworkLinesFrame(benchmark::State& state) {
  NetworkModel model;
  const auto lines = static_cast<std::size_t>(state.range(0));
  model.lineRows.assign(lines, std::vector<double>{20.0});
  model.lineTops.reserve(lines + 2);
  for (std::size_t i = 0; i < lines + 2; ++i) {
    model.lineTops.push_back(40.0 * static_cast<double>(i));
  }
  const Pane pane{"network_lines", {0, 40, 30, 1000}, {0, model.lineTops[lines / 2]}};
  RenderPack pack;
  for (auto _ : state) {
    pack.clear();
    model.drawNetworkLines(pane, pack);
    pack.endRoot();
    benchmark::DoNotOptimize(pack.rootList().data());
  }
}
BENCHMARK(BM_NetworkLinesFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tvx::render
