// Microsoft Project export of the shared cost-loaded sample, as imported and
// copied 25 times into one project of about 100,000 activities (made at run
// time by the shared replication tool), as MPX and as Microsoft Project XML.
// The project is imported once, outside the timing; the file goes to a
// stream that only counts its bytes. Skipped when the sample folder is
// absent.

#include "tvx/convert/mpxml/mpxml_export.hpp"
#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "counting_buffer.hpp"
#include "xer_sample_files.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <memory>
#include <ostream>

namespace {

void mpxml_export_file(benchmark::State& state, bool xml) {
  const auto samples = xer_sample_files::sample_folder();
  const auto file = samples ? xer_sample_files::replicated_sample(*samples) : std::nullopt;
  if (!file) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  spdlog::set_level(spdlog::level::err);
  const xer_sample_files::ImportedSample sample = xer_sample_files::import_sample(*file);
  tvx::Project* project = sample.project.get();
  tvx::GanttLayout* layout = sample.layout;
  if (!layout) {
    state.SkipWithError("the sample did not import");
    return;
  }
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    tvx::bench::CountingBuffer buffer;
    std::ostream stream(&buffer);
    const bool written = xml ? tvx::export_msxml(*project, *layout, stream) : tvx::export_mpx(*project, *layout, stream);
    if (!written) {
      state.SkipWithError("the export failed");
      break;
    }
    bytes = buffer.count;
  }
  spdlog::set_level(spdlog::level::info);
  state.counters["activities"] = static_cast<double>(layout->getStorepoint()->activityCount());
  state.counters["file_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void BM_MpxReplicatedExport(benchmark::State& state) { mpxml_export_file(state, false); }
void BM_MsxmlReplicatedExport(benchmark::State& state) { mpxml_export_file(state, true); }

BENCHMARK(BM_MpxReplicatedExport)
    ->Name("BM_MpxExport/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_MsxmlReplicatedExport)
    ->Name("BM_MsxmlExport/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
