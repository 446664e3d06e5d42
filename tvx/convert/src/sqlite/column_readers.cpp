#include "tvx/convert/sqlite/column_readers.hpp"

#include <sqlite3.h>

#include <limits>

namespace tvx {

std::optional<std::string_view> column_text(sqlite3_stmt* statement, int column) {
  if (!statement) {
    return std::nullopt;
  }
  // The text first, then its length: the conversion may change the length.
  // Only a NULL (or a conversion out of memory) has no text, so the type is
  // asked only then: the importers read millions of texts.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) {
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
      return std::nullopt;
    }
    return std::string_view();
  }
  const int bytes = sqlite3_column_bytes(statement, column);
  if (bytes < 0) {
    return std::nullopt;
  }
  return std::string_view(text, static_cast<std::size_t>(bytes));
}

bool column_null(sqlite3_stmt* statement, int column) {
  return !statement || sqlite3_column_type(statement, column) == SQLITE_NULL;
}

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

std::optional<std::int32_t> int32_in_range(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

bool column_present(sqlite3_stmt* statement, int column) {
  return statement && value_present(sqlite3_column_value(statement, column));
}

std::optional<std::int32_t> column_int(sqlite3_stmt* statement, int column) {
  if (!statement || sqlite3_column_type(statement, column) == SQLITE_NULL) {
    return std::nullopt;
  }
  return int32_in_range(sqlite3_column_int64(statement, column));
}

std::optional<std::int32_t> column_stored_int(const SqliteStatement& statement, int column) {
  if (sqlite3_column_type(statement.handle(), column) != SQLITE_INTEGER) {
    return std::nullopt;
  }
  return column_int(statement, column);
}

PresentInt column_present_int(const SqliteStatement& statement, int column) {
  sqlite3_stmt* const handle = statement.handle();
  if (handle && sqlite3_column_type(handle, column) == SQLITE_INTEGER) {
    return {true, int32_in_range(sqlite3_column_int64(handle, column))};
  }
  return {column_present(handle, column), column_int(handle, column)};
}

PresentValue<double> column_present_double(const SqliteStatement& statement, int column) {
  sqlite3_stmt* const handle = statement.handle();
  if (handle) {
    const int type = sqlite3_column_type(handle, column);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
      return {true, sqlite3_column_double(handle, column)};
    }
  }
  return {column_present(handle, column), column_double(handle, column)};
}

std::optional<double> column_double(sqlite3_stmt* statement, int column) {
  if (!statement || sqlite3_column_type(statement, column) == SQLITE_NULL) {
    return std::nullopt;
  }
  return sqlite3_column_double(statement, column);
}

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
