#pragma once

// Cells of an opened workbook read in the kinds the import asks for.

#include "tvx/convert/excel/excel_import.hpp"
#include "tvx/convert/xlsx/workbook.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstddef>
#include <optional>
#include <vector>

namespace tvx {

// The dates of the serials unpacked so far, one a day: a sheet's dates
// mostly fall on a few thousand days, each read in many rows and in several
// columns of a row (start, early start, late start...), and unpacking a
// serial costs some hundred instructions. A serial is kept in the place of
// its day, among `days` places, so that the days of a project of up to
// that many days each keep their place; a serial whose place holds another
// one is unpacked and takes its place. A book's serial always gives the
// same date.
class ExcelDateMemo {
public:
  static constexpr std::size_t days = 4096;

  // The date and time of the serial in the book; none when it holds no date
  // of the years 1400 to 9999.
  std::optional<boost::posix_time::ptime> date(const xl::Book& book, double serial);

private:
  struct Entry {
    double serial = 0;
    bool held = false;
    std::optional<boost::posix_time::ptime> date;
  };
  // On the heap: the memo is made on an import's stack.
  std::vector<Entry> entries_ = std::vector<Entry>(days);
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
