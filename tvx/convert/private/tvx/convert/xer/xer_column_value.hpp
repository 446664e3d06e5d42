#pragma once

// One column of a result row, fetched from its statement once and then read
// as a value. Each sqlite3_column_* call enters the statement anew (its lock,
// its column and error checks), and the activity import reads a dozen
// columns of every row, most of them twice (the type, then the value). Each
// read gives what the column reader of the same meaning gives.

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/sqlite_row_scan.hpp"
#include "tvx/convert/sqlite/sqlite_statement.hpp"

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace tvx {

class ColumnValue {
public:
  // The column of the statement's current row; valid until the statement
  // steps again, is reset or finalized. Inline, as are the common reads
  // below: an import makes about a million.
  ColumnValue(const SqliteStatement& row, int column)
      : value_(row.handle() ? sqlite3_column_value(row.handle(), column) : nullptr),
        type_(value_ ? sqlite3_value_type(value_) : SQLITE_NULL) {}
  // The column of a row as a scan hands it over (or of a stepped
  // statement's current row); valid as long as the row's values are.
  ColumnValue(const SqliteRowValues& row, int column)
      : value_(row[column]), type_(value_ ? sqlite3_value_type(value_) : SQLITE_NULL) {}

  // The SQLite type code (SQLITE_NULL with no row).
  int type() const { return type_; }
  // As column_text.
  std::optional<std::string_view> text() const {
    if (type_ == SQLITE_NULL) {
      return std::nullopt;
    }
    // The text first, then its length: the conversion may change the length.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value_));
    if (!text) {
      return std::string_view();
    }
    const int bytes = sqlite3_value_bytes(value_);
    if (bytes < 0) {
      return std::nullopt;
    }
    return std::string_view(text, static_cast<std::size_t>(bytes));
  }
  // A text that is not empty; empty for NULL and an empty text.
  std::optional<std::string_view> presentText() const {
    const auto value = text();
    if (!value || value->empty()) {
      return std::nullopt;
    }
    return value;
  }
  // As column_int.
  std::optional<std::int32_t> asInt() const;
  // As column_present_int and column_present_double.
  PresentInt presentInt() const;
  PresentValue<double> presentDouble() const {
    if (type_ == SQLITE_INTEGER || type_ == SQLITE_FLOAT) {
      return {true, sqlite3_value_double(value_)};
    }
    if (type_ == SQLITE_NULL) {
      return {false, std::nullopt};
    }
    return {present(), sqlite3_value_double(value_)};
  }
  // The value as a 64-bit integer, converted as SQLite converts.
  std::int64_t int64() const;

private:
  bool present() const;

  sqlite3_value* value_;
  int type_;
};

} // namespace tvx
