// Opening a generated compressed project file (generated_tqd_project.hpp).

#include "fresh_process.hpp"
#include "generated_tqd_project.hpp"
#include "replicated_tqd_project.hpp"

#include "tvx/convert/project_file/body_compression.hpp"
#include "tvx/convert/project_file/load_pass_figures.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/process_memory.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

using tvx::bench::compressed_file;
using tvx::bench::generated_project;

void BM_LoadCompressedProject(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  const std::string file = compressed_file(generated_project(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    auto project = tvx::load_tarvena_project_from_data(file, {});
    benchmark::DoNotOptimize(project.get());
  }
  state.SetComplexityN(state.range(0));
  state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}
BENCHMARK(BM_LoadCompressedProject)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The replicated sample: real codes, WBS, resources and costs; the
// argument 0 opens it uncompressed.
void BM_LoadReplicatedSample(benchmark::State& state) {
  spdlog::set_level(std::getenv("TVX_BENCH_LOG") ? spdlog::level::info : spdlog::level::warn);
  const auto& file = tvx::bench::replicated_project_file(state.range(0) != 0);
  if (!file) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  const double before = tvx::testing::status_mb("VmRSS:");
  tvx::testing::reset_peak_resident();
  // The two largest passes against the speed their text can be scanned at
  // (BM_Scan... below): megabytes of inflated text a second.
  tvx::LoadPassFigures passes;
  const tvx::LoadPassRecording recording(passes);
  for (auto _ : state) {
    auto project = tvx::load_tarvena_project_from_data(*file, {});
    benchmark::DoNotOptimize(project.get());
  }
  const auto megabytes_a_second = [](const tvx::LoadPassFigures::Pass& pass) {
    return pass.nanoseconds > 0 ? static_cast<double>(pass.textBytes) * 1e3 / static_cast<double>(pass.nanoseconds)
                                : 0.0;
  };
  state.counters["activities_MB/s"] = megabytes_a_second(passes.activities);
  state.counters["relationships_MB/s"] = megabytes_a_second(passes.relationships);
  state.counters["file_MB"] = static_cast<double>(file->size()) / 1e6;
  state.counters["open_peak_MB"] = tvx::testing::status_mb("VmHWM:") - before;
}
BENCHMARK(BM_LoadReplicatedSample)->Name("BM_LoadCompressedProject/sp10-cost-loaded-x25")->Arg(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_LoadReplicatedSample)->Name("BM_LoadUncompressedProject/sp10-cost-loaded-x25")->Arg(0)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The floor under opening the replicated sample: its text inflated a piece
// at a time as the loader inflates it (argument 1) or read as it lies
// (argument 0), and scanned once for its tags, with no parsing. The open
// benchmarks above compare with it.
void BM_ScanReplicatedSampleText(benchmark::State& state) {
  const auto& file = tvx::bench::replicated_project_file(state.range(0) != 0);
  if (!file) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  // A compressed file's stream follows its header line; an uncompressed
  // file is its text alone.
  const std::string_view data(*file);
  const std::string_view body = state.range(0) != 0 ? data.substr(data.find('\n') + 1) : data;
  std::size_t tags = 0;
  std::uint64_t text = 0;
  for (auto _ : state) {
    tags = 0;
    if (state.range(0) != 0) {
      tvx::BodyInflater inflater(body);
      for (std::string_view piece = inflater.next(); !piece.empty(); piece = inflater.next()) {
        tags += static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '<'));
      }
      text = inflater.produced();
    } else {
      tags = static_cast<std::size_t>(std::count(body.begin(), body.end(), '<'));
      text = body.size();
    }
    benchmark::DoNotOptimize(tags);
  }
  state.counters["text_MB"] = static_cast<double>(text) / 1e6;
  state.counters["tags"] = static_cast<double>(tags);
}
BENCHMARK(BM_ScanReplicatedSampleText)->Name("BM_ScanCompressedText/sp10-cost-loaded-x25")->Arg(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ScanReplicatedSampleText)->Name("BM_ScanUncompressedText/sp10-cost-loaded-x25")->Arg(0)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The replicated sample opened from its file as the first work of a new
// process of this program (fresh_process.hpp): the time and peak a planner's
// first open of the day meets.
const tvx::bench::FreshProcessHook open_alone("tqd-open", [](const std::string& file) {
  spdlog::set_level(spdlog::level::warn);
  static std::unique_ptr<tvx::Project> kept; // not freed: the process ends at once
  const auto start = std::chrono::steady_clock::now();
  kept = tvx::load_tarvena_project_from_path(file, {});
  return kept ? std::optional(tvx::bench::milliseconds_since(start)) : std::nullopt;
});

void BM_LoadReplicatedSampleFresh(benchmark::State& state) {
  tvx::bench::time_in_fresh_processes(state, "tqd-open", tvx::bench::replicated_project_path(state.range(0) != 0));
}
BENCHMARK(BM_LoadReplicatedSampleFresh)->Name("BM_LoadCompressedProject/sp10-cost-loaded-x25/fresh-process")->Arg(1)
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_LoadReplicatedSampleFresh)->Name("BM_LoadUncompressedProject/sp10-cost-loaded-x25/fresh-process")
    ->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
