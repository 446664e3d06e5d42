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
