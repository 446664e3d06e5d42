// Arbitrary bytes as an .xlsx workbook: the reader must end in a workbook or
// in a load failure with its reason, never in a crash, a hang or a leak; a
// workbook read is then imported whole, every cell read in every kind.

#include "tvx/convert/excel/excel_cell_reading.hpp"
#include "tvx/convert/excel/excel_import.hpp"
#include "tvx/convert/xlsx/workbook_reader.hpp"
#include "tvx/core/project/project.hpp"

#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  // Small limits keep each run short; the checks are the same.
  tvx::xl::ReaderLimits limits;
  limits.zip.maxPartSize = 8 << 20;
  limits.maxCells = 100'000;
  tvx::xl::WorkbookReader reader(limits);
  std::string error;
  if (!reader.open(std::string(reinterpret_cast<const char*>(data), size), error)) {
    if (error.empty()) {
      __builtin_trap(); // a failure always has its reason
    }
    return 0;
  }
  tvx::xl::Sheet* sheet = reader.sheet(0, error);
  if (!sheet) {
    return 0;
  }
  const tvx::xl::BookPtr book = tvx::xl::create_xml_book();
  const tvx::ExcelCellReader cells = [&](std::int32_t row, std::int32_t column, tvx::SpreadsheetCellType kind) {
    return tvx::read_excel_cell(*book, *sheet, row, column, kind);
  };
  tvx::ImportResult result;
  tvx::import_excel_sheet(result, "fuzz.xlsx", sheet->firstRow(), sheet->firstCol(), sheet->lastRow(),
                          sheet->lastCol(), cells, {}, {});
  return 0;
}
