#include "network_bench_schedule.hpp"

#include "tvx/render/network/network_model.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace tvx::render {
namespace {

void BM_NetworkModelBuild(benchmark::State& state) {
  bench::NetworkBenchSchedule network(state.range(0), 1);
  for (auto _ : state) {
    NetworkModel model;
    NetworkModel::build(model, network.root, nullptr, network.project, network.layout);
    benchmark::DoNotOptimize(model.lineTops.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NetworkModelBuild)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One activity moved by a day, back and forth, and the model brought up to
// date: its node is built again and the stretches of line the nodes' labels
// take follow. Counter: the laps that built the model whole (0 expected).
void BM_NetworkModelUpdate(benchmark::State& state) {
  bench::NetworkBenchSchedule network(state.range(0), 1);
  NetworkModel model;
  NetworkModel::build(model, network.root, nullptr, network.project, network.layout);
  const Activity& edited = *network.root.activities[network.root.activities.size() / 2].activity;
  double whole = 0;
  bool later = true;
  for (auto _ : state) {
    Activity copy = edited;
    const DateTime start = copy.currentStart() + boost::gregorian::days(later ? 1 : -1);
    copy.setCurrentDates(make_date_period(start, start + boost::gregorian::days(5)));
    network.storepoint->setActivity(copy, Storepoint::ByUuid);
    const NetworkModelUpdate update =
        NetworkModel::update(model, network.root, nullptr, network.project, network.layout);
    whole += update.whole ? 1 : 0;
    later = !later;
  }
  state.counters["whole_builds"] = whole;
}
BENCHMARK(BM_NetworkModelUpdate)->Arg(100000)->Unit(benchmark::kMillisecond);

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
