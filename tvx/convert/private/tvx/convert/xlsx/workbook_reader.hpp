#pragma once

// Reads an .xlsx workbook: the zip archive, the package relationships, the
// workbook part (sheet order, date system), shared strings, cell styles and
// worksheets, within limits that bound what a hostile file can cost.

#include "tvx/convert/xlsx/part_source.hpp"
#include "tvx/convert/xlsx/sheet_cells.hpp"
#include "tvx/convert/xlsx/zip_archive.hpp"

#include <memory>
#include <string>
#include <vector>

namespace tvx::xl {

struct ReaderLimits {
  ZipLimits zip;
  // The most cells of all sheets read and shared strings, together.
  std::uint64_t maxCells = 50'000'000;
};

class WorkbookReader {
public:
  explicit WorkbookReader(ReaderLimits limits = {},
                          PartInflation inflation = PartInflation::AheadOnSeveralProcessors) :
      limits_(limits), inflation_(inflation) {}

  // Reads the workbook and its first sheet; false with `error` set.
  bool open(std::string bytes, std::string& error);

  bool date1904() const { return date1904_; }
  std::size_t sheetCount() const { return sheets_.size(); }
  const std::string& sheetName(std::size_t index) const { return sheets_[index].name; }
  // The sheet, read on first use; null with `error` set when it cannot be.
  SheetCells* sheet(std::size_t index, std::string& error);

private:
  struct SheetEntry {
    std::string name;
    std::string part;
    std::unique_ptr<SheetCells> cells;
    bool failed = false;
  };
  bool readSharedStrings(const std::string& part, std::string& error);
  bool readSheet(SheetEntry& entry, std::string& error);

  ReaderLimits limits_;
  // How the shared strings and the sheets are inflated as they are scanned.
  PartInflation inflation_;
  ZipArchive archive_;
  bool date1904_ = false;
  std::vector<SheetEntry> sheets_;
  StringTable strings_;
  std::vector<ReadFormat> formats_;
  std::uint64_t cellsRead_ = 0;
};

} // namespace tvx::xl
