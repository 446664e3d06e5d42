#include "tvx/convert/xlsx/sheet_write_order.hpp"

#include "tvx/convert/xlsx/workbook.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>

namespace tvx::xl {

bool SheetWriteOrder::admit(std::int32_t row, std::int32_t col) {
  if (row < 0 || row >= max_rows || col < 0 || col >= max_columns) {
    TVX_LOG_WARN("Excel: cell {}{} of sheet '{}' not written: outside the sheet", column_letters(std::max(col, 0)),
                 std::max(row, 0) + 1, name_);
    return false;
  }
  if (streamed_ && row < lastWritten_) {
    TVX_LOG_WARN("Excel: cell {}{} of sheet '{}' not written: rows are written in ascending order",
                 column_letters(col), row + 1, name_);
    return false;
  }
  lastWritten_ = row;
  endRow_ = std::max(endRow_, row + 1);
  endCol_ = std::max(endCol_, col + 1);
  return true;
}

} // namespace tvx::xl
