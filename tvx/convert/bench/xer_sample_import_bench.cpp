// Import of the shared sample files: sp10-cost-loaded.xer as it stands, and
// the same schedule copied 25 times into one project of about 100,000
// activities (made at run time by the shared replication tool). Skipped
// when the sample folder is absent. Counters: the first import of the run
// (a fresh process when run alone) and its peak resident memory, the time
// to free the imported project and the process's peak resident memory
// over all imports (later imports start with the heap the earlier ones
// left).

#include "fresh_process.hpp"
#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/process_memory.hpp"
#include "xer_sample_files.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using xer_sample_files::cost_loaded_sample;
using xer_sample_files::replicated_sample;
using xer_sample_files::sample_folder;

double milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

void import_file(benchmark::State& state, const fs::path& file) {
  spdlog::set_level(std::getenv("TVX_BENCH_LOG") ? spdlog::level::info : spdlog::level::warn);
  std::optional<double> first;
  double first_peak = 0.0;
  double freeing = 0.0;
  std::size_t activities = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::ifstream stream(file, std::ios::binary);
    state.ResumeTiming();
    const auto start = Clock::now();
    auto project = tvx::import_xer(
        stream, [](const tvx::XerProjectList&) -> tvx::XerImportChoice { return tvx::XerImportOptions{}; },
        [](double, std::string_view) {});
    benchmark::DoNotOptimize(project.get());
    if (!first) {
      first = milliseconds(Clock::now() - start);
      first_peak = tvx::testing::lifetime_peak_resident_mb();
    }
    state.PauseTiming();
    activities = project ? project->storepoints().front()->activityCount() : 0;
    const auto free_start = Clock::now();
    project.reset();
    freeing = milliseconds(Clock::now() - free_start);
    state.ResumeTiming();
  }
  spdlog::set_level(spdlog::level::info);
  state.counters["activities"] = static_cast<double>(activities);
  state.counters["first_ms"] = first.value_or(0.0);
  state.counters["first_peak_MB"] = first_peak;
  state.counters["free_ms"] = freeing;
  state.counters["peak_MB"] = tvx::testing::lifetime_peak_resident_mb();
}

void BM_XerSampleImport(benchmark::State& state) {
  const auto samples = sample_folder();
  if (!samples) {
    state.SkipWithError("the shared sample folder is absent");
    return;
  }
  import_file(state, *samples / cost_loaded_sample);
}
BENCHMARK(BM_XerSampleImport)->Name("BM_XerSampleImport/sp10-cost-loaded")->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(10);

void BM_XerReplicatedImport(benchmark::State& state) {
  const auto samples = sample_folder();
  const auto file = samples ? replicated_sample(*samples) : std::nullopt;
  if (!file) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  import_file(state, *file);
}
BENCHMARK(BM_XerReplicatedImport)->Name("BM_XerSampleImport/sp10-cost-loaded-x25")->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(3);

// The replicated sample imported as the first work of a new process of this
// program (fresh_process.hpp), whatever ran before in this one.
const tvx::bench::FreshProcessHook import_alone("xer-import", [](const std::string& file) {
  spdlog::set_level(spdlog::level::warn);
  static std::unique_ptr<tvx::Project> kept; // not freed: the process ends at once
  std::ifstream stream(file, std::ios::binary);
  const auto start = Clock::now();
  kept = tvx::import_xer(
      stream, [](const tvx::XerProjectList&) -> tvx::XerImportChoice { return tvx::XerImportOptions{}; },
      [](double, std::string_view) {});
  return kept ? std::optional(tvx::bench::milliseconds_since(start)) : std::nullopt;
});

void BM_XerReplicatedImportFresh(benchmark::State& state) {
  const auto samples = sample_folder();
  tvx::bench::time_in_fresh_processes(state, "xer-import", samples ? replicated_sample(*samples) : std::nullopt);
}
BENCHMARK(BM_XerReplicatedImportFresh)->Name("BM_XerSampleImport/sp10-cost-loaded-x25/fresh-process")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
