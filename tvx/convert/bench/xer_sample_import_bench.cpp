// Import of the shared sample files: sp10-cost-loaded.xer as it stands, and
// the same schedule copied 25 times into one project of about 100,000
// activities (made at run time by the shared replication tool). Skipped
// when the sample folder is absent. Counters: the first import of the run
// (a fresh process when run alone) and its peak resident memory, the time
// to free the imported project and the process's peak resident memory
// over all imports (later imports start with the heap the earlier ones
// left).

#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// TVX_TESTDATA_DIR when set, else the shared folder beside the checkout.
std::optional<fs::path> sample_folder() {
  std::error_code error;
  if (const char* configured = std::getenv("TVX_TESTDATA_DIR"); configured && *configured) {
    if (fs::is_directory(configured, error)) {
      return fs::path(configured);
    }
  }
  const fs::path beside_checkout = fs::path(TVX_SHARED_DIR) / "testdata";
  if (fs::is_directory(beside_checkout, error)) {
    return beside_checkout;
  }
  return std::nullopt;
}

const char* const cost_loaded_sample = "xer/sp10-cost-loaded.xer";

// The cost-loaded sample copied 25 times with new ids and 72 links between
// neighbouring copies; made once per run, in the system's temporary folder.
std::optional<fs::path> replicated_sample(const fs::path& samples) {
  static std::optional<fs::path> made;
  static bool tried = false;
  if (tried) {
    return made;
  }
  tried = true;
  const fs::path tool = samples.parent_path() / "tools" / "xer_replicate.py";
  const fs::path output = fs::temp_directory_path() / fmt::format("tvx-bench-replicated-{}.xer", ::getpid());
  const std::string command = fmt::format("python3 '{}' '{}' '{}' 25 72 >/dev/null", tool.string(),
                                          (samples / cost_loaded_sample).string(), output.string());
  std::error_code error;
  if (fs::is_regular_file(tool, error) && std::system(command.c_str()) == 0 && fs::is_regular_file(output, error)) {
    made = output;
    // Removed at the end of the run.
    std::atexit([] { std::error_code ignored; fs::remove(*made, ignored); });
  }
  return made;
}

double milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

double peak_resident_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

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
      first_peak = peak_resident_mb();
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
  state.counters["peak_MB"] = peak_resident_mb();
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

} // namespace
