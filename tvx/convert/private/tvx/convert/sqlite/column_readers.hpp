#pragma once

// Typed readers of the columns of a result row. A NULL column gives an empty
// result. Columns are numbered from 0.

#include "tvx/convert/sqlite/sqlite_statement.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

struct sqlite3_stmt;
struct sqlite3_value;

namespace tvx {

// The column as text (numbers in their SQLite text form). The view is valid
// until the statement steps again, is reset or finalized.
std::optional<std::string_view> column_text(const SqliteStatement& statement, int column);
std::optional<std::string_view> column_text(sqlite3_stmt* statement, int column);

// Whether the column is NULL (or there is no row). Nothing is converted to
// tell, so a number is never turned into text for it.
bool column_null(const SqliteStatement& statement, int column);
bool column_null(sqlite3_stmt* statement, int column);

// Whether the column holds a value: a number, or a text or blob that is not
// empty. Numbers are not converted to text to tell.
bool column_present(const SqliteStatement& statement, int column);
bool column_present(sqlite3_stmt* statement, int column);

// The column as a 32-bit integer, converted as SQLite converts (a text that is
// not a number gives 0, a real is cut toward zero). A value outside the 32-bit
// range gives an empty result rather than a wrapped number.
std::optional<std::int32_t> column_int(const SqliteStatement& statement, int column);
std::optional<std::int32_t> column_int(sqlite3_stmt* statement, int column);

// Both column_present and column_int (column_double) of one column: the
// importers ask both of many columns, and for a stored number the type is
// asked once.
template <typename Value>
struct PresentValue {
  bool present = false;
  std::optional<Value> value;
};
using PresentInt = PresentValue<std::int32_t>;
PresentInt column_present_int(const SqliteStatement& statement, int column);
PresentValue<double> column_present_double(const SqliteStatement& statement, int column);

// The column as a 32-bit integer only when SQLite holds an integer in that
// range: the values a bound 32-bit id compares equal to. A text or real gives
// an empty result.
std::optional<std::int32_t> column_stored_int(const SqliteStatement& statement, int column);

// The column as a double, converted as SQLite converts.
std::optional<double> column_double(const SqliteStatement& statement, int column);
std::optional<double> column_double(sqlite3_stmt* statement, int column);

// The rules above for a value already fetched from its row (ColumnValue):
// whether it holds a value, and a 64-bit integer in the 32-bit range.
bool value_present(sqlite3_value* value);
// Inline: the importers ask it of every id they read.
inline std::optional<std::int32_t> int32_in_range(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// The readers above for a value a function of the query is handed
// (SqliteRowScan), each as the column reader of its name reads the column.
std::optional<std::string_view> value_text(sqlite3_value* value);
std::optional<std::int32_t> value_int(sqlite3_value* value);
PresentInt value_present_int(sqlite3_value* value);
std::optional<std::int32_t> value_stored_int(sqlite3_value* value);
std::optional<double> value_double(sqlite3_value* value);

} // namespace tvx
