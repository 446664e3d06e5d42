/*
 * Times import_p3 on a generated P3 project, one run for each link order. The fixture rows are
 * built in memory, written to a temporary folder and read back by the timed import while the fake
 * engine stays in scope. The folder is removed only after the loop, and the reported link count
 * comes from the imported storepoint, not from the rows written.
 */
#include "tvx/convert/p3/p3_import.hpp"

#include "p3/p3_fixture_tables.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <filesystem>

namespace {

using tvx::testing::P3FixtureTables;

// 100,000 activities in chains of 100 and 150,000 finish-to-start links
// (each activity to the next two of its chain, the REL table in forward or
// in reverse order), imported through the fake record manager.
void BM_P3LocalImport(benchmark::State& state) {
  spdlog::set_level(spdlog::level::off);
  const bool reversed = state.range(0) == 1;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tvx-p3-import-bench";
  std::filesystem::create_directories(folder);
  P3FixtureTables tables = P3FixtureTables::daily();
  const int activities = 100'000;
  auto& act = tables.tables["ACT.P3"];
  auto& rel = tables.tables["REL.P3"];
  act.reserve(activities);
  const auto id = [](int i) { return "A" + std::to_string(i); };
  for (int i = 0; i < activities; ++i) {
    act.push_back(tvx::testing::p3_fixture_activity({.id = id(i), .earlyStart = {2, 1, 2023}, .earlyFinish = {6, 1, 2023}}));
  }
  // A full chain gives 99 + 98 = 197 links, so a table that starts empty takes 761 chains (149,917
  // links) and 83 links more. The last one runs from A76141 to A76142, and later activities have
  // none.
  for (int i = 0; i < activities && rel.size() < 150'000; ++i) {
    if (i % 100 != 99) {
      rel.push_back(tvx::testing::p3_fixture_relationship(id(i), id(i + 1), 2, 0));
    }
    if (i % 100 < 98 && rel.size() < 150'000) {
      rel.push_back(tvx::testing::p3_fixture_relationship(id(i), id(i + 2), 2, 1));
    }
  }
  if (reversed) {
    std::reverse(rel.begin(), rel.end());
  }
  tables.write(folder, "BNCH");
  tvx::testing::P3FakeEngine engine;
  std::size_t links = 0;
  for (auto _ : state) {
    tvx::P3ImportResult result = tvx::import_p3("BNCH", folder, {}, [](int, int, const std::string&) {});
    // A failed import ends the loop at once, yet the counters and the folder's removal below still
    // run.
    if (!result.ok()) {
      state.SkipWithError(result.message.c_str());
      break;
    }
    links = result.project->currentStorepoint()->getRelationships().size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["activities"] = activities;
  state.counters["relationships"] = static_cast<double>(links);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_P3LocalImport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
