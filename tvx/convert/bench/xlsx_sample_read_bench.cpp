// The workbook reader alone on the Excel export of the shared cost-loaded
// sample copied 25 times (xer_sample_files.hpp): the zip archive, shared
// strings, styles and the sheet's cells, without the import's fields. The
// workbook is exported once a run, outside the timing; TVX_BENCH_XLSX names
// a workbook to read in its place, exported there first when absent (a
// profile then leaves out the sample's import and export). Skipped when the
// sample folder is absent.

#include "xer_sample_files.hpp"

#include "tvx/convert/excel/excel_export.hpp"
#include "tvx/convert/xlsx/workbook_reader.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::string xlsx_file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The exported workbook's bytes, once a run; empty without the sample.
const std::string& xlsx_sample_bytes() {
  static const std::string bytes = [] {
    const char* given = std::getenv("TVX_BENCH_XLSX");
    std::error_code error;
    if (given && *given && fs::is_regular_file(given, error)) {
      return xlsx_file_bytes(given);
    }
    const auto sample = xer_sample_files::import_replicated_sample();
    if (!sample.layout) {
      return std::string();
    }
    // Exported where TVX_BENCH_XLSX says, and kept there for the next runs.
    const bool keep = given && *given;
    const fs::path path =
        keep ? fs::path(given) : fs::temp_directory_path() / fmt::format("tvx-xlsx-read-bench-{}.xlsx", getpid());
    spdlog::set_level(spdlog::level::err);
    const bool exported = tvx::export_excel(*sample.layout->getStorepoint(), path);
    spdlog::set_level(spdlog::level::info);
    std::string read = exported ? xlsx_file_bytes(path) : std::string();
    if (!keep) {
      fs::remove(path, error);
    }
    return read;
  }();
  return bytes;
}

void BM_XlsxSampleRead(benchmark::State& state) {
  const std::string& bytes = xlsx_sample_bytes();
  if (bytes.empty()) {
    state.SkipWithError("the shared sample folder or its replication tool is absent");
    return;
  }
  std::size_t cells = 0;
  for (auto _ : state) {
    tvx::xl::WorkbookReader reader;
    std::string error;
    if (!reader.open(bytes, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    const tvx::xl::SheetCells* sheet = reader.sheet(0, error);
    cells = sheet ? sheet->cellCount() : 0;
    benchmark::DoNotOptimize(cells);
  }
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

BENCHMARK(BM_XlsxSampleRead)
    ->Name("BM_XlsxRead/sp10-cost-loaded-x25")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace
