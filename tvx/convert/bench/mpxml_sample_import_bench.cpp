// Microsoft Project import of the shared cost-loaded sample copied 25 times
// (about 100,000 activities, made at run time by the shared replication
// tool): the sample is imported from XER and exported as MPX and as
// Microsoft Project XML once, outside the timing; each run imports that
// file from memory into a new project. Skipped when the sample folder is
// absent.

#include "tvx/convert/mpxml/mpxml_export.hpp"
#include "tvx/convert/mpxml/mpxml_import.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "xer_sample_files.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <optional>
#include <sstream>
#include <string>

namespace {

// The replicated sample as our export writes it in the format.
const std::optional<std::string>& mpxml_replicated_text(bool xml) {
  static std::optional<std::string> texts[2];
  static bool made = false;
  if (!made) {
    made = true;
    const auto samples = xer_sample_files::sample_folder();
    const auto file = samples ? xer_sample_files::replicated_sample(*samples) : std::nullopt;
    if (file) {
      spdlog::set_level(spdlog::level::err);
      const xer_sample_files::ImportedSample sample = xer_sample_files::import_sample(*file);
      if (sample.layout) {
        for (const bool asXml : {false, true}) {
          std::ostringstream out;
          if (asXml ? tvx::export_msxml(*sample.project, *sample.layout, out)
                    : tvx::export_mpx(*sample.project, *sample.layout, out)) {
            texts[asXml ? 1 : 0] = out.str();
          }
        }
      }
      spdlog::set_level(spdlog::level::info);
    }
  }
  return texts[xml ? 1 : 0];
}

void mpxml_import_replicated(benchmark::State& state, bool xml) {
  const auto& text = mpxml_replicated_text(xml);
  if (!text) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  spdlog::set_level(spdlog::level::err);
  std::size_t activities = 0;
  for (auto _ : state) {
    std::istringstream in(*text);
    const auto ignore = [](int, int, const std::string&) {};
    auto project = xml ? tvx::import_msxml(in, "Bench", ignore) : tvx::import_mpx(in, "Bench", ignore);
    activities = project->currentStorepoint()->activityCount();
    benchmark::DoNotOptimize(project.get());
  }
  spdlog::set_level(spdlog::level::info);
  state.counters["activities"] = static_cast<double>(activities);
  state.counters["file_MB"] = static_cast<double>(text->size()) / (1024.0 * 1024.0);
}

void BM_MpxReplicatedImport(benchmark::State& state) { mpxml_import_replicated(state, false); }
void BM_MsxmlReplicatedImport(benchmark::State& state) { mpxml_import_replicated(state, true); }

BENCHMARK(BM_MpxReplicatedImport)
    ->Name("BM_MpxImport/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_MsxmlReplicatedImport)
    ->Name("BM_MsxmlImport/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
