#pragma once

// One column of a result row, fetched from its statement once and then read
// as a value. Each sqlite3_column_* call enters the statement anew (its lock,
// its column and error checks), and the activity import reads a dozen
// columns of every row, most of them twice (the type, then the value). Each
// read gives what the column reader of the same meaning gives.

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/sqlite_statement.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

struct sqlite3_value;

namespace tvx {

class ColumnValue {
public:
  // The column of the statement's current row; valid until the statement
  // steps again, is reset or finalized.
  ColumnValue(const SqliteStatement& row, int column);

  // The SQLite type code (SQLITE_NULL with no row).
  int type() const { return type_; }
  // As column_text.
  std::optional<std::string_view> text() const;
  // A text that is not empty; empty for NULL and an empty text.
  std::optional<std::string_view> presentText() const;
  // As column_int.
  std::optional<std::int32_t> asInt() const;
  // As column_present_int and column_present_double.
  PresentInt presentInt() const;
  PresentValue<double> presentDouble() const;
  // The value as a 64-bit integer, converted as SQLite converts.
  std::int64_t int64() const;

private:
  bool present() const;

  sqlite3_value* value_;
  int type_;
};

} // namespace tvx
