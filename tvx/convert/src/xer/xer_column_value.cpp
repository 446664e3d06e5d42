/*
 * Reads an SQLite column value as a presence flag or as a 32-bit or 64-bit integer; present() and
 * int64() also accept a null handle.
 */
#include "tvx/convert/xer/xer_column_value.hpp"

#include <sqlite3.h>

namespace tvx {

bool ColumnValue::present() const { return value_ && value_present(value_); }

std::optional<std::int32_t> ColumnValue::asInt() const {
  if (type_ == SQLITE_NULL) {
    return std::nullopt;
  }
  return int32_in_range(sqlite3_value_int64(value_));
}

PresentInt ColumnValue::presentInt() const {
  // An integer is present by its type alone, without value_present().
  if (type_ == SQLITE_INTEGER) {
    return {true, int32_in_range(sqlite3_value_int64(value_))};
  }
  return {present(), asInt()};
}

std::int64_t ColumnValue::int64() const { return value_ ? sqlite3_value_int64(value_) : 0; }

} // namespace tvx
