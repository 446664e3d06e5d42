// The Excel export and import of a generated project (generated_tqd_project.hpp):
// every selectable column of every activity out, and back in; the import
// also of a sheet whose rows name their predecessors in network order and
// in reverse.

#include "generated_tqd_project.hpp"

#include "tvx/convert/excel/excel_export.hpp"
#include "tvx/convert/excel/excel_import.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/process_memory.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {


// The process id in the name keeps two runs at the same time from writing to the same file.
std::filesystem::path excel_bench_path(const char* name) {
  return std::filesystem::temp_directory_path() / fmt::format("tvx-excel-bench-{}-{}", getpid(), name);
}

// Loads a generated project from memory; callers do it before timing starts.
std::unique_ptr<tvx::Project> excel_bench_project(int activities) {
  return tvx::load_tarvena_project_from_data(
      tvx::bench::compressed_file(tvx::bench::generated_project(activities)), {});
}

void BM_ExcelExport(benchmark::State& state) {
  spdlog::set_level(spdlog::level::err);
  const auto project = excel_bench_project(static_cast<int>(state.range(0)));
  tvx::Storepoint& storepoint = *project->storepoints().front();
  const auto path = excel_bench_path("export.xlsx");
  // Resident memory with the project loaded and nothing exported yet.
  const double before = tvx::testing::status_mb("VmRSS:");
  // The peak is reset after the project is loaded, so that a higher peak during loading does not
  // hide that of the export.
  tvx::testing::reset_peak_resident();
  for (auto _ : state) {
    if (!tvx::export_excel(storepoint, path)) {
      state.SkipWithError("export failed");
    }
  }
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  state.counters["project_MB"] = before;
  // This is the peak of the whole process, project included; compare it with project_MB to see
  // what the export added. The import benchmark subtracts its starting value instead.
  state.counters["export_peak_MB"] = tvx::testing::status_mb("VmHWM:");
  // The file goes only after its size has been read above.
  std::filesystem::remove(path);
}

void BM_ExcelImportOfExport(benchmark::State& state) {
  spdlog::set_level(spdlog::level::err);
  const auto path = excel_bench_path("import.xlsx");
  {
    // The project lives only in this block, so it is destroyed before the memory is measured and
    // the import starts.
    const auto project = excel_bench_project(static_cast<int>(state.range(0)));
    if (!tvx::export_excel(*project->storepoints().front(), path)) {
      state.SkipWithError("export failed");
      return;
    }
  }
  const double before = tvx::testing::status_mb("VmRSS:");
  tvx::testing::reset_peak_resident();
  std::size_t count = 0;
  for (auto _ : state) {
    const tvx::ImportResult result = tvx::import_excel(path);
    // A failed import shows as a count of 0 instead of ending the benchmark.
    count = result.project ? result.project->storepoints().front()->activityCount() : 0;
  }
  state.counters["activities"] = static_cast<double>(count);
  state.counters["import_peak_MB"] = tvx::testing::status_mb("VmHWM:") - before;
  std::filesystem::remove(path);
}

// Id, Description, Duration and Predecessors, each row naming the two rows
// before it; written top down (network order) or bottom up (reversed).
void excel_bench_chain(const std::filesystem::path& path, int activities, bool reversed) {
  lxw_workbook_options options{};
  // In this mode the library writes each row out once a later one begins and keeps only the
  // current row in memory. Rows must therefore be written from the top down, which is why the
  // reversed sheet changes the numbers and not the order of writing.
  options.constant_memory = LXW_TRUE;
  lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Chain");
  const char* headers[] = {"Id", "Description", "Duration", "Predecessors"};
  for (lxw_col_t c = 0; c < 4; ++c) {
    worksheet_write_string(sheet, 0, c, headers[c], nullptr);
  }
  for (int row = 1; row <= activities; ++row) {
    // With 10,000 activities, row 1 holds A0 in network order and A9999 when reversed; row 10,000
    // holds the opposite.
    const int n = reversed ? activities - row : row - 1;
    worksheet_write_string(sheet, static_cast<lxw_row_t>(row), 0, fmt::format("A{}", n).c_str(), nullptr);
    worksheet_write_string(sheet, static_cast<lxw_row_t>(row), 1, fmt::format("Activity {}", n).c_str(), nullptr);
    worksheet_write_number(sheet, static_cast<lxw_row_t>(row), 2, 5, nullptr);
    // A0 gets no predecessor cell and A1 names only A0. The rest name two, so n activities give 2n
    // - 3 links: 19,997 for 10,000.
    if (n > 0) {
      const std::string links = n > 1 ? fmt::format("A{},A{}", n - 1, n - 2) : "A0";
      worksheet_write_string(sheet, static_cast<lxw_row_t>(row), 3, links.c_str(), nullptr);
    }
  }
  // Closing is what assembles the file, and it also frees the workbook and its sheet.
  workbook_close(workbook);
}

// Times the import alone, as the sheet is written before the loop. Both row orders describe the
// same network, so their relationship counts can be compared directly.
void BM_ExcelImportChain(benchmark::State& state) {
  spdlog::set_level(spdlog::level::err);
  const bool reversed = state.range(1) != 0;
  const auto path = excel_bench_path(reversed ? "reversed.xlsx" : "ordered.xlsx");
  excel_bench_chain(path, static_cast<int>(state.range(0)), reversed);
  std::size_t count = 0;
  for (auto _ : state) {
    const tvx::ImportResult result = tvx::import_excel(path);
    count = result.project ? result.project->storepoints().front()->getRelationships().size() : 0;
  }
  state.counters["relationships"] = static_cast<double>(count);
  std::filesystem::remove(path);
}

} // namespace

BENCHMARK(BM_ExcelExport)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
// A single pass makes the reported peak that of one import.
BENCHMARK(BM_ExcelImportOfExport)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExcelImportChain)
    ->Args({10'000, 0})
    ->Args({10'000, 1})
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
