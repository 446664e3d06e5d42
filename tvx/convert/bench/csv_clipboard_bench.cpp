// The CSV export and import and the activity clipboard bundle at the sizes of
// large projects: every selectable column of a generated project exported,
// rows imported in network order and reversed (each row names the rows before
// it as predecessors), and every activity copied into a bundle and read back.

#include "counting_buffer.hpp"
#include "generated_tqd_project.hpp"

#include "tvx/convert/clipboard/activity_bundle.hpp"
#include "tvx/convert/csv/activities_csv_export.hpp"
#include "tvx/convert/csv/csv_import.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <sstream>
#include <unordered_map>

namespace {

// Builds the project by loading a generated file from memory, so the benchmarks work on objects
// made by the real loader. Callers do this before their timed loop.
std::unique_ptr<tvx::Project> csv_bench_project(int activities) {
  return tvx::load_tarvena_project_from_data(
      tvx::bench::compressed_file(tvx::bench::generated_project(activities)), {});
}

void BM_CsvExportActivities(benchmark::State& state) {
  // Info messages are silenced so that logging does not count in the measured time.
  spdlog::set_level(spdlog::level::warn);
  const auto project = csv_bench_project(static_cast<int>(state.range(0)));
  tvx::Storepoint& storepoint = *project->storepoints().front();
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    // The buffer is declared before the stream that points to it, so it is destroyed after it. A
    // new one for each pass starts the count at zero.
    tvx::bench::CountingBuffer buffer;
    std::ostream out(&buffer);
    tvx::export_activities_csv(storepoint, out);
    bytes = buffer.count;
  }
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
// One pass per run, as each handles 100,000 activities.
BENCHMARK(BM_CsvExportActivities)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Makes the import text, one line per activity and no header. Row 2 reads: A2,Activity
// 2,5d,12/04/23,"A1, A0SS+2d".
std::string csv_bench_rows(int activities, bool reversed) {
  std::vector<std::string> rows;
  rows.reserve(static_cast<std::size_t>(activities));
  for (int i = 0; i < activities; ++i) {
    // Activity 0 has no predecessor and activity 1 has one; from activity 2 on there are two, the
    // second a start-to-start link with a lag of two days. For 100,000 activities that is 99,999 +
    // 99,998 = 199,997 links.
    std::string links = i > 0 ? fmt::format("A{}", i - 1) : std::string();
    if (i > 1) {
      links += fmt::format(", A{}SS+2d", i - 2);
    }
    // The quotes keep the comma between two links from splitting the last column.
    rows.push_back(fmt::format("A{},Activity {},5d,12/04/23,\"{}\"\n", i, i, links));
  }
  // Reversed, each row names activities that come later in the text, so the import cannot link
  // them as it reads the row.
  if (reversed) {
    std::reverse(rows.begin(), rows.end());
  }
  std::string text;
  for (const auto& row : rows) {
    text += row;
  }
  return text;
}

void BM_CsvImportActivities(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  const std::string text = csv_bench_rows(static_cast<int>(state.range(0)), state.range(1) != 0);
  tvx::CsvImportOptions options;
  // Columns count from 1 and follow the field order of csv_bench_rows; a change there must be made
  // here too.
  options.column(tvx::CsvTarget::ActivityId) = 1;
  options.column(tvx::CsvTarget::Description) = 2;
  options.column(tvx::CsvTarget::OriginalDuration) = 3;
  options.column(tvx::CsvTarget::StartDate) = 4;
  options.column(tvx::CsvTarget::Predecessors) = 5;
  std::size_t relationships = 0;
  for (auto _ : state) {
    std::istringstream input(text);
    const auto project = tvx::import_csv(input, "bench", options);
    // Counting the relationships shows whether both row orders give the same network, not only how
    // long they take.
    relationships = project->storepoints().front()->getRelationships().size();
  }
  state.counters["relationships"] = static_cast<double>(relationships);
}
BENCHMARK(BM_CsvImportActivities)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->ArgNames({"activities", "reversed"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A bundle of every activity of the storepoint with its relationships.
void csv_bench_fill_bundle(const tvx::Storepoint& storepoint, tvx::ActivityBundle& bundle) {
  // Maps each original activity to its copy, so that the relationships can be pointed at the
  // copies.
  std::unordered_map<const tvx::Activity*, tvx::Activity*> copies;
  for (const auto& activity : storepoint.activities()) {
    // The address of the copy is kept while more are added, so the container must not move its
    // elements as it grows.
    bundle.activities.push_back(*activity);
    copies[activity.get()] = &bundle.activities.back();
  }
  for (const tvx::Relationship& relationship : storepoint.getRelationships()) {
    // Both ends must be among the storepoint's own activities; at() throws for one that was not
    // copied.
    bundle.relationships.emplace_back(copies.at(relationship.predecessor()), copies.at(relationship.successor()),
                                      relationship.type(), relationship.lag(), relationship.drivingFlag());
  }
  bundle.activityCodes = storepoint.activityCodes();
  // The bundle gets its own copy of the library, not a reference into the project.
  bundle.resources = std::make_shared<tvx::ResourceLibrary>(storepoint.resources());
}

void BM_ActivityBundleWrite(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  const auto project = csv_bench_project(static_cast<int>(state.range(0)));
  tvx::ActivityBundle bundle;
  // The bundle is filled once, outside the loop, so only the writing is timed.
  csv_bench_fill_bundle(*project->storepoints().front(), bundle);
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = tvx::write_activity_bundle(bundle).size();
  }
  state.counters["bundle_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ActivityBundleWrite)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ActivityBundleRead(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  // The text outlives the block below, which frees the project and the source bundle before the
  // timed reading starts.
  std::string text;
  {
    const auto project = csv_bench_project(static_cast<int>(state.range(0)));
    tvx::ActivityBundle bundle;
    csv_bench_fill_bundle(*project->storepoints().front(), bundle);
    text = tvx::write_activity_bundle(bundle);
  }
  std::size_t activities = 0;
  for (auto _ : state) {
    // Each pass reads into an empty bundle, so the count is that of one reading.
    tvx::ActivityBundle pasted;
    tvx::read_activity_bundle(text, pasted);
    activities = pasted.activities.size();
  }
  state.counters["activities"] = static_cast<double>(activities);
}
BENCHMARK(BM_ActivityBundleRead)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
