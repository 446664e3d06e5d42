// Saving a generated project (generated_tqd_project.hpp) as a compressed
// project file: the writer streams and deflates chunk by chunk, so the peak
// memory of a save is the project plus a few chunks.

#include "fresh_process.hpp"
#include "generated_tqd_project.hpp"
#include "replicated_tqd_project.hpp"

#include "tvx/convert/project_file/project_copy.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/process_memory.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using tvx::testing::reset_peak_resident;
using tvx::testing::status_mb;

std::unique_ptr<tvx::Project> generated(int activities) {
  return tvx::load_tarvena_project_from_data(
      tvx::bench::compressed_file(tvx::bench::generated_project(activities)), {});
}

void BM_SaveCompressedProjectToMemory(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  const auto project = generated(static_cast<int>(state.range(0)));
  std::uint64_t bytes = 0;
  const double before = status_mb("VmRSS:");
  reset_peak_resident();
  for (auto _ : state) {
    bytes = 0;
    const std::error_code error = tvx::write_project_file(*project, true, [&bytes](std::string_view chunk) {
      bytes += chunk.size();
      return std::error_code();
    });
    if (error) {
      state.SkipWithError(error.message().c_str());
    }
  }
  state.SetComplexityN(state.range(0));
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["project_MB"] = before;
  state.counters["save_peak_MB"] = status_mb("VmHWM:");
}
BENCHMARK(BM_SaveCompressedProjectToMemory)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The uncompressed text alone, as an auto-save takes it on the GUI thread.
void BM_ProjectFileText(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  const auto project = generated(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = tvx::project_file_text(*project).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["text_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ProjectFileText)->Arg(100000)->Unit(benchmark::kMillisecond);

// The replicated sample, opened from its project file first.
void BM_SaveReplicatedSampleToMemory(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  const auto& file = tvx::bench::replicated_project_file();
  if (!file) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  const auto project = tvx::load_tarvena_project_from_data(*file, {});
  std::uint64_t bytes = 0;
  tvx::testing::BenchmarkGoal timer(state, 1000.0);
  for (auto _ : state) {
    bytes = 0;
    timer.lap([&] {
      const std::error_code error = tvx::write_project_file(*project, true, [&bytes](std::string_view chunk) {
        bytes += chunk.size();
        return std::error_code();
      });
      if (error) {
        state.SkipWithError(error.message().c_str());
      }
    });
  }
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SaveReplicatedSampleToMemory)->Name("BM_SaveCompressedProjectToMemory/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The replicated sample opened from its file and saved to memory as the
// first work of a new process (fresh_process.hpp); the time is the save's.
const tvx::bench::FreshProcessHook save_alone("tqd-save", [](const std::string& file) {
  spdlog::set_level(spdlog::level::warn);
  static std::unique_ptr<tvx::Project> kept; // not freed: the process ends at once
  kept = tvx::load_tarvena_project_from_path(file, {});
  if (!kept) {
    return std::optional<double>();
  }
  std::uint64_t bytes = 0;
  const auto start = std::chrono::steady_clock::now();
  const std::error_code error = tvx::write_project_file(*kept, true, [&bytes](std::string_view chunk) {
    bytes += chunk.size();
    return std::error_code();
  });
  return !error && bytes != 0 ? std::optional(tvx::bench::milliseconds_since(start)) : std::nullopt;
});

// Goal: a compressed save of the replicated sample within a second.
void BM_SaveReplicatedSampleFresh(benchmark::State& state) {
  tvx::bench::time_in_fresh_processes(state, "tqd-save", tvx::bench::replicated_project_path(), 1000.0);
}
BENCHMARK(BM_SaveReplicatedSampleFresh)->Name("BM_SaveCompressedProjectToMemory/sp10-cost-loaded-x25/fresh-process")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The whole save: temporary file, fsync, backup link and rename.
void BM_SaveCompressedProjectFile(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  const auto project = generated(static_cast<int>(state.range(0)));
  const auto folder = std::filesystem::temp_directory_path() / ("tvx_save_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (auto _ : state) {
    const tvx::ProjectSaveResult result = tvx::save_project_file(folder / "bench.tqd", *project);
    if (!result) {
      state.SkipWithError(result.message.c_str());
    }
  }
  std::filesystem::remove_all(folder);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveCompressedProjectFile)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
