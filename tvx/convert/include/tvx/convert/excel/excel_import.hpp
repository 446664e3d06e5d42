#pragma once

// The Excel import: the first sheet of an .xlsx workbook into a new project,
// its header row deciding which activity field each column fills.

#include "tvx/convert/file_format/file_progress.hpp"
#include "tvx/convert/file_format/import_result.hpp"
#include "tvx/core/activity_data/activity_data.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tvx {

class Project;

// How the import asks the cell reader for a cell.
enum class SpreadsheetCellType : std::int32_t {
  None = 0,
  Number = 1,
  Percent = 2,
  String = 3,
  Boolean = 4,
  Date = 5,
};

struct SpreadsheetImportOptions {};
struct cancel_spreadsheet_import_t {};
// Accepted and never called: the import takes no options from its callers.
using SpreadsheetOptionsCallback = std::function<std::variant<cancel_spreadsheet_import_t, SpreadsheetImportOptions>(
    const std::vector<std::pair<std::string, std::int32_t>>&)>;

// A cell of the opened sheet read in a kind; no value when it cannot be.
using ExcelCellReader = std::function<std::optional<ActivityData>(std::int32_t row, std::int32_t column,
                                                                  SpreadsheetCellType kind)>;

// Imports the first sheet. Throws nothing for bad workbooks: a failure
// comes back as a result without a project and one Error message. Only
// .xlsx workbooks (extension compared ignoring case) are read.
ImportResult import_excel(const std::filesystem::path& path, const FileProgress& progress = {});

// The sheet's import over any cell reader: the header row is the first used
// row; end row and end column are one past the last used ones.
void import_excel_sheet(ImportResult& result, const std::filesystem::path& path, std::int32_t headerRow,
                        std::int32_t firstColumn, std::int32_t endRow, std::int32_t endColumn,
                        const ExcelCellReader& reader, const SpreadsheetOptionsCallback& options,
                        const FileProgress& progress);

} // namespace tvx
