// The two first steps of an XER import of the cost-loaded sample copied 25
// times (about 100,000 activities, a million code assignments): staging the
// decoded text in SQLite (alone with every schema column, and judging the
// checked values as it binds them, as the import stages), and the check of
// the staged rows for damaged values read back whole. Skipped when the
// sample folder is absent.

#include "tvx/convert/text/code_page.hpp"
#include "tvx/convert/xer/staged_value_check.hpp"
#include "tvx/convert/xer/staging_database.hpp"
#include "tvx/convert/xer/xer_task_dates.hpp"
#include "xer_sample_files.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// The replicated sample decoded to UTF-8, read once per run.
const std::optional<std::string>& replicated_text() {
  static const std::optional<std::string> text = []() -> std::optional<std::string> {
    const auto samples = xer_sample_files::sample_folder();
    const auto file = samples ? xer_sample_files::replicated_sample(*samples) : std::nullopt;
    if (!file) {
      return std::nullopt;
    }
    std::ifstream stream(*file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    return tvx::cp1252_to_utf8(bytes);
  }();
  return text;
}

// The replicated text with log records below warnings, or null (the
// benchmark skipped) when it could not be made.
const std::string* replicated_text_or_skip(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  const auto& text = replicated_text();
  if (!text) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return nullptr;
  }
  return &*text;
}

// Staged as the import stages: only the columns its importers read, TASK's
// dates and TASKPRED's rows left to the check when there is one.
tvx::SqliteDatabase stage(const std::string& text, tvx::XerBindingCheck* judged = nullptr) {
  return tvx::xer_to_sqlite3(text, ":memory:", tvx::XerScope::ImportedColumnsRowsKept, [](double, std::string_view) {},
                             nullptr, judged);
}

void BM_XerReplicatedStaging(benchmark::State& state) {
  const std::string* text = replicated_text_or_skip(state);
  if (!text) {
    return;
  }
  // The reports the caller's callback hears: a bounded number, not one a
  // line.
  std::size_t reports = 0;
  for (auto _ : state) {
    reports = 0;
    tvx::SqliteDatabase database = tvx::xer_to_sqlite3(*text, ":memory:", tvx::XerScope::SupportedTables,
                                                       [&reports](double, std::string_view) { ++reports; });
    benchmark::DoNotOptimize(database.handle());
    state.PauseTiming();
    database.close();
    state.ResumeTiming();
  }
  state.counters["reports"] = static_cast<double>(reports);
  spdlog::set_level(spdlog::level::info);
}
BENCHMARK(BM_XerReplicatedStaging)->Name("BM_XerSampleStaging/sp10-cost-loaded-x25")->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(3);

void BM_XerReplicatedJudgedStaging(benchmark::State& state) {
  const std::string* text = replicated_text_or_skip(state);
  if (!text) {
    return;
  }
  bool judged_tasks = false;
  for (auto _ : state) {
    tvx::XerBindingCheck judged;
    tvx::SqliteDatabase database = stage(*text, &judged);
    benchmark::DoNotOptimize(database.handle());
    state.PauseTiming();
    judged_tasks = judged.judged(judged.table("TASK"));
    database.close();
    state.ResumeTiming();
  }
  state.counters["tasks_judged"] = judged_tasks ? 1.0 : 0.0;
  spdlog::set_level(spdlog::level::info);
}
BENCHMARK(BM_XerReplicatedJudgedStaging)->Name("BM_XerSampleStaging/sp10-cost-loaded-x25/judged")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_XerReplicatedValueCheck(benchmark::State& state) {
  const std::string* text = replicated_text_or_skip(state);
  if (!text) {
    return;
  }
  tvx::SqliteDatabase database = stage(*text);
  std::size_t damaged = 0;
  for (auto _ : state) {
    tvx::XerTaskDates dates;
    damaged = tvx::check_staged_values(database, &dates).count;
    benchmark::DoNotOptimize(dates.empty());
  }
  state.counters["damaged"] = static_cast<double>(damaged);
  spdlog::set_level(spdlog::level::info);
}
BENCHMARK(BM_XerReplicatedValueCheck)->Name("BM_XerSampleValueCheck/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
