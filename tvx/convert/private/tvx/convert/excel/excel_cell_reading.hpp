#pragma once

// Cells of an opened workbook read in the kinds the import asks for.

#include "tvx/convert/excel/excel_import.hpp"
#include "tvx/convert/xlsx/workbook.hpp"

#include <boost/date_time/posix_time/ptime.hpp>

namespace tvx {

std::optional<ActivityData> read_excel_cell(const xl::Book& book, const xl::Sheet& sheet, std::int32_t row,
                                            std::int32_t column, SpreadsheetCellType kind);
// The date and time of a number cell; none when it holds no date of the
// years 1400 to 9999.
std::optional<boost::posix_time::ptime> read_excel_date(const xl::Book& book, const xl::Sheet& sheet,
                                                        std::int32_t row, std::int32_t column);

// Imports the first sheet of an opened book (what import_excel does after
// choosing the book by the path), for tests with books of their own.
ImportResult import_excel_book(xl::Book& book, const std::filesystem::path& path,
                               const SpreadsheetOptionsCallback& options, const FileProgress& progress);

} // namespace tvx
