#pragma once

// Cells of an opened workbook read in the kinds the import asks for.

#include "tvx/convert/excel/excel_import.hpp"
#include "tvx/convert/xlsx/workbook.hpp"

namespace tvx {

std::optional<ActivityData> read_excel_cell(const xl::Book& book, const xl::Sheet& sheet, std::int32_t row,
                                            std::int32_t column, SpreadsheetCellType kind);
// The same of a cell read already.
std::optional<ActivityData> read_excel_cell(const xl::Book& book, const xl::Sheet::Cell& cell,
                                            SpreadsheetCellType kind);

// A number cell's text as a text column reads it: an integral value within
// 2^53 without a decimal point, any other in its shortest round-trip form.
std::string excel_number_text(double value);

// Imports the first sheet of an opened book (what import_excel does after
// choosing the book by the path), for tests with books of their own.
ImportResult import_excel_book(xl::Book& book, const std::filesystem::path& path,
                               const SpreadsheetOptionsCallback& options, const FileProgress& progress);

} // namespace tvx
