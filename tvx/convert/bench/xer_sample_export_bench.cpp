// Export of the shared cost-loaded sample as XER, as imported and copied 25
// times into one project of about 100,000 activities (made at run time by
// the shared replication tool). The project is imported once, outside the
// timing; the export goes to a stream that only counts its bytes. Counters:
// the file's size, the activities and the growth of the peak resident
// memory over the export (the tables are held one at a time). Skipped when
// the sample folder is absent.

#include "tvx/convert/xer/xer_export.hpp"
#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/process_memory.hpp"
#include "counting_buffer.hpp"
#include "xer_sample_files.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

namespace {

namespace fs = std::filesystem;

void export_file(benchmark::State& state, const fs::path& file) {
  spdlog::set_level(spdlog::level::err);
  const xer_sample_files::ImportedSample sample = xer_sample_files::import_sample(file);
  tvx::Project* project = sample.project.get();
  tvx::GanttLayout* layout = sample.layout;
  if (!layout) {
    state.SkipWithError("the sample did not import");
    return;
  }
  tvx::XerExportOptions options;
  options.projectName = project->title();
  options.shortName = "SP10";
  options.costAccounts = 0;
  const double before = tvx::testing::lifetime_peak_resident_mb();
  std::size_t bytes = 0;
  for (auto _ : state) {
    tvx::bench::CountingBuffer buffer;
    std::ostream stream(&buffer);
    if (!tvx::export_xer(*project, *layout, stream, options)) {
      state.SkipWithError("the export failed");
      break;
    }
    bytes = buffer.count;
  }
  spdlog::set_level(spdlog::level::info);
  state.counters["activities"] = static_cast<double>(layout->getStorepoint()->activityCount());
  state.counters["file_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.counters["peak_growth_MB"] = tvx::testing::lifetime_peak_resident_mb() - before;
}

void BM_XerSampleExport(benchmark::State& state) {
  const auto samples = xer_sample_files::sample_folder();
  if (!samples) {
    state.SkipWithError("the shared sample folder is absent");
    return;
  }
  export_file(state, *samples / xer_sample_files::cost_loaded_sample);
}
BENCHMARK(BM_XerSampleExport)
    ->Name("BM_XerSampleExport/sp10-cost-loaded")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

void BM_XerReplicatedExport(benchmark::State& state) {
  const auto samples = xer_sample_files::sample_folder();
  const auto file = samples ? xer_sample_files::replicated_sample(*samples) : std::nullopt;
  if (!file) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  export_file(state, *file);
}
BENCHMARK(BM_XerReplicatedExport)
    ->Name("BM_XerSampleExport/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
