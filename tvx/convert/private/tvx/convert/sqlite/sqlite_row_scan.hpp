#pragma once

// The rows of one SELECT handed to a function of ours within a single step
// of the statement: an aggregate function, registered for the scan alone,
// takes each row's values. A step per row enters the statement anew and
// leaves it with a result row, and each column read enters it again; for
// tables of a hundred thousand rows that is most of their reading.

#include "tvx/convert/sqlite/sqlite_statement.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

struct sqlite3_stmt;
struct sqlite3_value;

namespace tvx {

class SqliteDatabase;

enum class SqliteRowScanResult {
  // Every row was handed over.
  Scanned,
  // Nothing was read: the function could not be registered or the query
  // not prepared (no such table, say).
  NotRun,
  // A step failed, or rows came out of the order asked for, after some of
  // them were handed over.
  Failed,
};

// The order the rows must come in.
enum class SqliteRowOrder {
  // As the plan gives them.
  AsScanned,
  // Rising rowid: the order of a table scan, and of an index scan within
  // one key. Rows in another order fail the scan.
  Rowid,
};

// One row's values by position: those a scan hands over, or the columns of
// a stepped statement's current row, so that one reading of a row serves
// both (with the value readers of column_readers.hpp).
class SqliteRowValues {
public:
  explicit SqliteRowValues(sqlite3_value** values) : values_(values) {}
  explicit SqliteRowValues(const SqliteStatement& row) : row_(row.handle()) {}

  sqlite3_value* operator[](int column) const { return values_ ? values_[column] : column_value(column); }

private:
  sqlite3_value* column_value(int column) const;

  sqlite3_value** values_ = nullptr;
  sqlite3_stmt* row_ = nullptr;
};

// Runs "SELECT f(<columns>) FROM <source>;" with the parameters bound as
// 32-bit integers in turn, calling visit(target, values) for each row, its
// values in column order. The values are valid during the call only. An
// exception from visit ends the scan and is thrown again from here, once
// the statement is done.
SqliteRowScanResult scan_rows(SqliteDatabase& database, std::span<const std::string_view> columns,
                              std::string_view source, std::span<const std::int32_t> parameters, SqliteRowOrder order,
                              void* target, void (*visit)(void* target, sqlite3_value** values));

// The same with a callable taking each row as SqliteRowValues.
template <typename Visit>
SqliteRowScanResult scan_rows(SqliteDatabase& database, std::span<const std::string_view> columns,
                              std::string_view source, std::span<const std::int32_t> parameters, SqliteRowOrder order,
                              Visit&& visit) {
  using Callable = std::remove_reference_t<Visit>;
  return scan_rows(database, columns, source, parameters, order,
                   const_cast<void*>(static_cast<const void*>(std::addressof(visit))),
                   [](void* target, sqlite3_value** values) {
                     (*static_cast<Callable*>(target))(SqliteRowValues(values));
                   });
}

} // namespace tvx
