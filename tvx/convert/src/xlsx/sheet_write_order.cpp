/*
 * Logs why a cell is refused, judging only whether its position lies inside the sheet, and returns
 * false either way.
 */
#include "tvx/convert/xlsx/sheet_write_order.hpp"

#include "tvx/convert/xlsx/workbook.hpp"
#include "tvx/core/utilities/log.hpp"

namespace tvx::xl {

bool SheetWriteOrder::refuse(std::int32_t row, std::int32_t col) const {
  if (row < 0 || row >= max_rows || col < 0 || col >= max_columns) {
    // Negative indexes are raised to 0 for the message: row -1, column -1 shows as A1.
    TVX_LOG_WARN("Excel: cell {}{} of sheet '{}' not written: outside the sheet", column_letters(std::max(col, 0)),
                 std::max(row, 0) + 1, name_);
  } else {
    TVX_LOG_WARN("Excel: cell {}{} of sheet '{}' not written: rows are written in ascending order",
                 column_letters(col), row + 1, name_);
  }
  return false;
}

} // namespace tvx::xl
