#pragma once

// The header row of an imported sheet: which activity field, or which
// activity code, each column fills.

#include "tvx/convert/excel/excel_import.hpp"
#include "tvx/core/activity_data/activity_data_target.hpp"

#include <string_view>

namespace tvx {

class Storepoint;

struct ExcelColumnMapping {
  // The activity field, or the name of the activity code the column assigns.
  std::variant<ActivityDataTarget, std::string> target;
  std::int32_t column = 0;
};

// The cell's text when the reader gives one for String; else none.
std::optional<std::string> excel_read_string(const ExcelCellReader& reader, std::int32_t row, std::int32_t column);
// A data cell's text for the identity, text, predecessor and code columns:
// as excel_read_string, and also a number cell as its digits (an integral
// value within 2^53 without a decimal point, any other in its shortest
// round-trip form) and a boolean cell as "TRUE" or "FALSE".
std::optional<std::string> excel_read_cell_text(const ExcelCellReader& reader, std::int32_t row,
                                                std::int32_t column);

// The canonical field name of an everyday header ("start", "dur"), or the
// header itself.
std::string excel_header_alias(std::string_view header);
// The fields computed from others, which the import does not offer.
bool is_read_only_target(ActivityDataTarget target);
// The 49 offered fields with their symbol names, in field order.
void excel_import_targets(std::vector<std::pair<ActivityDataTarget, std::string>>& targets);

// Reads the header row and maps each column; code columns create their codes
// in the storepoint. Messages go to the list (and the log).
std::vector<ExcelColumnMapping> map_excel_columns(const ExcelCellReader& reader, std::int32_t headerRow,
                                                  std::int32_t firstColumn, std::int32_t endColumn,
                                                  Storepoint& storepoint, std::vector<ImportMessage>& messages);

} // namespace tvx
