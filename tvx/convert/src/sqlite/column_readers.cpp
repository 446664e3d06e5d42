/*
 * Reads SQLite values as optional C++ values, keeping NULL apart from zero and from empty text.
 * The value readers do the checks and conversions; the column readers fetch a value from the
 * current row and pass it to them. Overloads taking a raw handle test it for null, so a missing
 * statement reads like a NULL column.
 */
#include "tvx/convert/sqlite/column_readers.hpp"

#include <sqlite3.h>

#include <limits>

namespace tvx {

// A number is present even when it is zero; text or a blob is present only if it has at least one
// byte.
bool value_present(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
  case SQLITE_NULL:
    return false;
  case SQLITE_INTEGER:
  case SQLITE_FLOAT:
    return true;
  default:
    return sqlite3_value_bytes(value) > 0;
  }
}

// The view points into SQLite's own memory, so it must be copied before the statement is stepped,
// reset or finalized.
std::optional<std::string_view> value_text(sqlite3_value* value) {
  // The text first, then its length: the conversion may change the length.
  // Only a NULL (or a conversion out of memory) has no text, so the type is
  // asked only then: the importers read millions of texts.
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  if (!text) {
    if (sqlite3_value_type(value) == SQLITE_NULL) {
      return std::nullopt;
    }
    return std::string_view();
  }
  const int bytes = sqlite3_value_bytes(value);
  if (bytes < 0) {
    return std::nullopt;
  }
  return std::string_view(text, static_cast<std::size_t>(bytes));
}

// Text is converted by SQLite's rules: "12abc" reads as 12 and "abc" as 0. Only NULL is turned
// away here; the 64-bit number then goes through int32_in_range.
std::optional<std::int32_t> value_int(sqlite3_value* value) {
  if (sqlite3_value_type(value) == SQLITE_NULL) {
    return std::nullopt;
  }
  return int32_in_range(sqlite3_value_int64(value));
}

// A stored integer takes the short path with a single type check. For the rest, the braces
// evaluate left to right, so presence is settled before value_int converts anything.
PresentInt value_present_int(sqlite3_value* value) {
  if (sqlite3_value_type(value) == SQLITE_INTEGER) {
    return {true, int32_in_range(sqlite3_value_int64(value))};
  }
  return {value_present(value), value_int(value)};
}

// Unlike value_int, this converts nothing: the text "12" or the float 12.0 gives no value.
std::optional<std::int32_t> value_stored_int(sqlite3_value* value) {
  if (sqlite3_value_type(value) != SQLITE_INTEGER) {
    return std::nullopt;
  }
  return int32_in_range(sqlite3_value_int64(value));
}

// Integers are widened to double, and text that does not start with a number reads as 0.0, not as
// missing.
std::optional<double> value_double(sqlite3_value* value) {
  if (sqlite3_value_type(value) == SQLITE_NULL) {
    return std::nullopt;
  }
  return sqlite3_value_double(value);
}

// The statement's readers fetch the column once and read it as a value:
// each sqlite3_column_* call enters the statement anew.

std::optional<std::string_view> column_text(sqlite3_stmt* statement, int column) {
  if (!statement) {
    return std::nullopt;
  }
  return value_text(sqlite3_column_value(statement, column));
}

// No statement counts as NULL, which matches column_present answering false for it.
bool column_null(sqlite3_stmt* statement, int column) {
  return !statement || sqlite3_column_type(statement, column) == SQLITE_NULL;
}

bool column_present(sqlite3_stmt* statement, int column) {
  return statement && value_present(sqlite3_column_value(statement, column));
}

std::optional<std::int32_t> column_int(sqlite3_stmt* statement, int column) {
  if (!statement) {
    return std::nullopt;
  }
  return value_int(sqlite3_column_value(statement, column));
}

std::optional<std::int32_t> column_stored_int(const SqliteStatement& statement, int column) {
  if (!statement) {
    return std::nullopt;
  }
  return value_stored_int(sqlite3_column_value(statement.handle(), column));
}

PresentInt column_present_int(const SqliteStatement& statement, int column) {
  if (!statement) {
    return {false, std::nullopt};
  }
  return value_present_int(sqlite3_column_value(statement.handle(), column));
}

PresentValue<double> column_present_double(const SqliteStatement& statement, int column) {
  if (!statement) {
    return {false, std::nullopt};
  }
  sqlite3_value* const value = sqlite3_column_value(statement.handle(), column);
  const int type = sqlite3_value_type(value);
  // Both numeric types are present by definition, so the type is asked once; text, blobs and NULL
  // take the general readers.
  if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
    return {true, sqlite3_value_double(value)};
  }
  return {value_present(value), value_double(value)};
}

std::optional<double> column_double(sqlite3_stmt* statement, int column) {
  if (!statement) {
    return std::nullopt;
  }
  return value_double(sqlite3_column_value(statement, column));
}

// This overload and those below leave the null check to the raw handle versions.
std::optional<std::string_view> column_text(const SqliteStatement& statement, int column) {
  return column_text(statement.handle(), column);
}

bool column_null(const SqliteStatement& statement, int column) { return column_null(statement.handle(), column); }

bool column_present(const SqliteStatement& statement, int column) {
  return column_present(statement.handle(), column);
}

std::optional<std::int32_t> column_int(const SqliteStatement& statement, int column) {
  return column_int(statement.handle(), column);
}

std::optional<double> column_double(const SqliteStatement& statement, int column) {
  return column_double(statement.handle(), column);
}

} // namespace tvx
