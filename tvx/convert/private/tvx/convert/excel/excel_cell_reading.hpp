#pragma once

// Cells of an opened workbook read in the kinds the import asks for.

#include "tvx/convert/excel/excel_import.hpp"
#include "tvx/convert/xlsx/workbook.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <array>
#include <cstddef>
#include <optional>

namespace tvx {

// The dates of the last few serials unpacked: a row often holds one date in
// several columns (start, early start, late start...), each then unpacked
// once. A book's serial always gives the same date.
class ExcelDateMemo {
public:
  // The date and time of the serial in the book; none when it holds no date
  // of the years 1400 to 9999.
  std::optional<boost::posix_time::ptime> date(const xl::Book& book, double serial);

private:
  struct Entry {
    double serial = 0;
    std::optional<boost::posix_time::ptime> date;
  };
  std::array<Entry, 4> entries_{};
  std::size_t used_ = 0;
  std::size_t next_ = 0;
};

std::optional<ActivityData> read_excel_cell(const xl::Book& book, const xl::Sheet& sheet, std::int32_t row,
                                            std::int32_t column, SpreadsheetCellType kind);
// The same of a cell read already; its date through `dates` when given.
std::optional<ActivityData> read_excel_cell(const xl::Book& book, const xl::Sheet::Cell& cell,
                                            SpreadsheetCellType kind, ExcelDateMemo* dates = nullptr);

// A number cell's text as a text column reads it: an integral value within
// 2^53 without a decimal point, any other in its shortest round-trip form.
std::string excel_number_text(double value);

// Imports the first sheet of an opened book (what import_excel does after
// choosing the book by the path), for tests with books of their own.
ImportResult import_excel_book(xl::Book& book, const std::filesystem::path& path,
                               const SpreadsheetOptionsCallback& options, const FileProgress& progress);

} // namespace tvx
