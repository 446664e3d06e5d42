// CSV export and import of the shared cost-loaded sample, as imported from
// XER and copied 25 times into one project of about 100,000 activities (made
// at run time by the shared replication tool). The sample is imported once,
// outside the timing. The export writes every selectable column of every
// activity to a stream that only counts its bytes; the import reads that
// export back, with every column the import can read mapped by its caption
// (as a planner maps them in the dialog). Counters: activities, the file's
// size, relationships made, and the growth of the peak resident memory.
// Skipped when the sample folder is absent.

#include "counting_buffer.hpp"
#include "xer_sample_files.hpp"

#include "tvx/convert/csv/activities_csv_export.hpp"
#include "tvx/convert/csv/csv_import.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/process_memory.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> csv_sample_file(bool replicated) {
  const auto samples = xer_sample_files::sample_folder();
  if (!samples) {
    return std::nullopt;
  }
  if (replicated) {
    return xer_sample_files::replicated_sample(*samples);
  }
  return *samples / xer_sample_files::cost_loaded_sample;
}

// The column (from 1) of the caption in the export's header line.
std::int32_t csv_sample_column(const std::vector<std::string_view>& captions, std::string_view caption) {
  const auto found = std::find(captions.begin(), captions.end(), "\"" + std::string(caption) + "\"");
  return found == captions.end() ? 0 : static_cast<std::int32_t>(found - captions.begin()) + 1;
}

tvx::CsvImportOptions csv_sample_options(const std::string& text) {
  const std::string header = text.substr(0, text.find('\n'));
  std::vector<std::string_view> captions;
  tvx::split_csv_line(header, 0, captions);
  tvx::CsvImportOptions options;
  options.skipLines = 1;
  using tvx::CsvTarget;
  const std::pair<CsvTarget, const char*> mapping[] = {
      {CsvTarget::ActivityId, "Id"},
      {CsvTarget::Description, "Description"},
      {CsvTarget::OriginalDuration, "Original Duration"},
      {CsvTarget::RemainingDuration, "Remaining Duration"},
      {CsvTarget::StartDate, "Current Start"},
      {CsvTarget::FinishDate, "Current Finish"},
      {CsvTarget::ConstraintType, "Constraint Type"},
      {CsvTarget::ConstraintDate, "Constraint Date"},
      {CsvTarget::Milestone, "Activity Type"},
      {CsvTarget::BudgetedCost, "Budgeted Cost"},
      {CsvTarget::Predecessors, "Predecessors"},
  };
  for (const auto& [target, caption] : mapping) {
    options.column(target) = csv_sample_column(captions, caption);
  }
  return options;
}

void csv_sample_export(benchmark::State& state, bool replicated) {
  const auto file = csv_sample_file(replicated);
  if (!file) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  spdlog::set_level(spdlog::level::err);
  const xer_sample_files::ImportedSample sample = xer_sample_files::import_sample(*file);
  if (!sample.project || sample.project->storepoints().empty()) {
    state.SkipWithError("the sample did not import");
    return;
  }
  tvx::Storepoint& storepoint = *sample.project->storepoints().front();
  tvx::testing::reset_peak_resident();
  const double before = tvx::testing::status_mb("VmHWM:");
  std::size_t bytes = 0;
  for (auto _ : state) {
    tvx::bench::CountingBuffer buffer;
    std::ostream out(&buffer);
    tvx::export_activities_csv(storepoint, out);
    bytes = buffer.count;
  }
  spdlog::set_level(spdlog::level::info);
  state.counters["activities"] = static_cast<double>(storepoint.activityCount());
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["peak_growth_MB"] = tvx::testing::status_mb("VmHWM:") - before;
}

void csv_sample_import(benchmark::State& state, bool replicated) {
  const auto file = csv_sample_file(replicated);
  if (!file) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  spdlog::set_level(spdlog::level::err);
  std::string text;
  {
    const xer_sample_files::ImportedSample sample = xer_sample_files::import_sample(*file);
    if (!sample.project || sample.project->storepoints().empty()) {
      state.SkipWithError("the sample did not import");
      return;
    }
    std::ostringstream out;
    tvx::export_activities_csv(*sample.project->storepoints().front(), out);
    text = std::move(out).str();
  }
  const tvx::CsvImportOptions options = csv_sample_options(text);
  tvx::testing::reset_peak_resident();
  const double before = tvx::testing::status_mb("VmHWM:");
  tvx::CsvImportSummary summary;
  for (auto _ : state) {
    std::istringstream input(text);
    const auto project = tvx::import_csv(input, "sample", options, &summary);
    benchmark::DoNotOptimize(project.get());
  }
  spdlog::set_level(spdlog::level::info);
  state.counters["activities"] = static_cast<double>(summary.activities);
  state.counters["relationships_not_made"] = static_cast<double>(summary.droppedLinks);
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["peak_growth_MB"] = tvx::testing::status_mb("VmHWM:") - before;
}

void BM_CsvSampleExport(benchmark::State& state) { csv_sample_export(state, state.range(0) != 0); }
BENCHMARK(BM_CsvSampleExport)
    ->ArgName("replicated")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_CsvSampleImport(benchmark::State& state) { csv_sample_import(state, state.range(0) != 0); }
BENCHMARK(BM_CsvSampleImport)
    ->ArgName("replicated")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
