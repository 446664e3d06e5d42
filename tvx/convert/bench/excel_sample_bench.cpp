// The Excel export and import of the shared cost-loaded sample copied 25
// times (xer_sample_files.hpp: about 100,000 activities and 150,000
// relationships), against their goals: the export of every selectable
// column of every activity in at most 1.5 s, the import of that workbook in
// at most 1.0 s. The project is imported from XER once, outside the timing.
// Skipped when the sample folder is absent.

#include "xer_sample_files.hpp"

#include "tvx/convert/excel/excel_export.hpp"
#include "tvx/convert/excel/excel_import.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/benchmark_goal.hpp"
#include "tvx/testing/process_memory.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Kept in seconds as the goals are stated; each is multiplied by 1e3 where it is handed to
// BenchmarkGoal, which takes milliseconds.
constexpr double excel_export_goal_seconds = 1.5;
constexpr double excel_import_goal_seconds = 1.0;

// The process id keeps two runs on one machine from overwriting each other's workbook; the name
// keeps the export's file apart from the import's.
fs::path excel_sample_path(const char* name) {
  return fs::temp_directory_path() / fmt::format("tvx-excel-sample-bench-{}-{}", getpid(), name);
}

// The replicated sample as imported from XER, once a run.
const xer_sample_files::ImportedSample* excel_replicated_sample() {
  // A function static, so the XER import runs at the first call, before that benchmark's loop, and
  // both benchmarks then share the one project. Neither may change it, or the other would measure
  // different data.
  static const xer_sample_files::ImportedSample sample = xer_sample_files::import_replicated_sample();
  // A sample without a layout is answered as null, so callers must test the pointer before they
  // reach for the storepoint.
  return sample.layout ? &sample : nullptr;
}

std::string excel_memory_text(double peakMb, double fileMb) {
  return fmt::format("peak {:.0f} MB above the project, file {:.1f} MB", peakMb, fileMb);
}

// Times only the export call. The path, the goal, the memory baseline and the file size are all
// handled outside the laps, and each iteration writes to the same path.
void BM_ExcelSampleExport(benchmark::State& state) {
  const auto* sample = excel_replicated_sample();
  if (!sample) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  tvx::Storepoint& storepoint = *sample->layout->getStorepoint();
  const fs::path path = excel_sample_path("export.xlsx");
  // Log output would cost time within the laps, so only errors pass until the loop is over.
  spdlog::set_level(spdlog::level::err);
  tvx::testing::BenchmarkGoal goal(state, excel_export_goal_seconds * 1e3,
                                   fmt::format("Excel export of {} activities", storepoint.activityCount()));
  // The order matters: resident memory is read with the project already loaded, then the
  // high-water mark is reset, so that the peak left by the XER import does not count as the
  // export's.
  const double before = tvx::testing::status_mb("VmRSS:");
  tvx::testing::reset_peak_resident();
  for (auto _ : state) {
    goal.lap([&] {
      if (!tvx::export_excel(storepoint, path)) {
        state.SkipWithError("the export failed");
      }
    });
  }
  spdlog::set_level(spdlog::level::info);
  // The mark is reset once, not for each lap, so this is the highest point of all the iterations
  // less the memory held before the first.
  const double peak = tvx::testing::status_mb("VmHWM:") - before;
  const double file = static_cast<double>(fs::file_size(path)) / 1e6;
  state.counters["activities"] = static_cast<double>(storepoint.activityCount());
  state.counters["peak_MB"] = peak;
  state.counters["file_MB"] = file;
  goal.report(excel_memory_text(peak, file));
  fs::remove(path);
}

// Writes its own workbook first, so it also works when a filter selects this benchmark alone.
void BM_ExcelSampleImport(benchmark::State& state) {
  const auto* sample = excel_replicated_sample();
  if (!sample) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  const fs::path path = excel_sample_path("import.xlsx");
  spdlog::set_level(spdlog::level::err);
  // Runs before the memory baseline and the reset of the peak, which keeps the export's memory out
  // of the import's figure.
  if (!tvx::export_excel(*sample->layout->getStorepoint(), path)) {
    state.SkipWithError("the export failed");
    return;
  }
  tvx::testing::BenchmarkGoal goal(state, excel_import_goal_seconds * 1e3, "Excel import of the exported sample");
  const double before = tvx::testing::status_mb("VmRSS:");
  tvx::testing::reset_peak_resident();
  std::size_t activities = 0;
  std::size_t relationships = 0;
  for (auto _ : state) {
    goal.lap([&] {
      // The result lives only inside the lambda, so the counts must be copied out here, and its
      // destruction falls within the lap. Without a project both counts become 0.
      const tvx::ImportResult result = tvx::import_excel(path);
      activities = result.project ? result.project->storepoints().front()->activityCount() : 0;
      relationships = result.project ? result.project->storepoints().front()->getRelationships().size() : 0;
    });
  }
  spdlog::set_level(spdlog::level::info);
  const double peak = tvx::testing::status_mb("VmHWM:") - before;
  const double file = static_cast<double>(fs::file_size(path)) / 1e6;
  state.counters["activities"] = static_cast<double>(activities);
  state.counters["relationships"] = static_cast<double>(relationships);
  state.counters["peak_MB"] = peak;
  goal.report(fmt::format("{} activities, {} relationships; {}", activities, relationships,
                                 excel_memory_text(peak, file)));
  fs::remove(path);
}

// Five fixed iterations instead of a number chosen by the library keep the run short, and real
// time makes the reported figure wall time.
BENCHMARK(BM_ExcelSampleExport)
    ->Name("BM_ExcelExport/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_ExcelSampleImport)
    ->Name("BM_ExcelImport/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace
