#pragma once

// Text of a staged XER column as the model keeps it: control characters
// (which damaged files and lone CRs bring into fields) removed, as from
// activity names.

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/sqlite_row_scan.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <optional>
#include <string>

namespace tvx {

// The column's text without control characters; empty when the column is
// NULL. A text of control characters only becomes "".
inline std::optional<std::string> xer_clean_text(sqlite3_value* value) {
  const auto text = value_text(value);
  if (!text) {
    return std::nullopt;
  }
  return remove_cntrl(std::string(*text));
}

inline std::optional<std::string> xer_clean_text(const SqliteStatement& row, int column) {
  return xer_clean_text(SqliteRowValues(row)[column]);
}

} // namespace tvx
