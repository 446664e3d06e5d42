/*
 * Builds an absolute reference to a block of cells from zero-based, inclusive bounds, or returns
 * nothing when they are reversed or outside the sheet.
 */
#include "tvx/convert/xlsx/range_formula.hpp"

#include "tvx/convert/xlsx/workbook.hpp"

#include <fmt/format.h>

namespace tvx::xl {

std::optional<std::string> range_formula(std::string_view sheetName, std::int32_t firstRow, std::int32_t lastRow,
                                         std::int32_t firstCol, std::int32_t lastCol) {
  if (firstRow < 0 || lastRow < firstRow || lastRow >= max_rows || firstCol < 0 || lastCol < firstCol ||
      lastCol >= max_columns) {
    return std::nullopt;
  }
  std::string quoted = "'";
  for (const char c : sheetName) {
    quoted += c;
    if (c == '\'') {
      quoted += '\'';
    }
  }
  quoted += "'";
  // Rows 0 to 9 and columns 0 to 2 of a sheet named It's give 'It''s'!$A$1:$C$10.
  return fmt::format("{}!${}${}:${}${}", quoted, column_letters(firstCol), firstRow + 1, column_letters(lastCol),
                     lastRow + 1);
}

} // namespace tvx::xl
