#include "tvx/convert/sqlite/sqlite_row_scan.hpp"

#include "tvx/convert/sqlite/sqlite_database.hpp"

#include <fmt/format.h>
#include <sqlite3.h>

#include <atomic>
#include <exception>
#include <string>
#include <utility>

namespace tvx {
namespace {

constexpr int row_scan_flags = SQLITE_UTF8 | SQLITE_DIRECTONLY;

// What the function of one scan calls; SQLite owns it with the function.
struct RowScanState {
  void* target;
  void (*visit)(void*, sqlite3_value**);
  bool byRowid;
  bool outOfOrder = false;
  bool first = true;
  std::int64_t lastRowid = 0;
  // An exception of visit: it must not unwind through SQLite's frames, so
  // it ends the scan there and is thrown again once the statement is done.
  std::exception_ptr failure = nullptr;
};

void row_scan_step(sqlite3_context* context, int, sqlite3_value** values) {
  auto& scan = *static_cast<RowScanState*>(sqlite3_user_data(context));
  if (!scan.visit) {
    sqlite3_result_error(context, "the scan is over", -1);
    return;
  }
  if (scan.byRowid) {
    // The rowid leads the values.
    const std::int64_t rowid = sqlite3_value_int64(values[0]);
    if (!scan.first && rowid <= scan.lastRowid) {
      scan.outOfOrder = true;
      sqlite3_result_error(context, "rows out of rowid order", -1);
      return;
    }
    scan.first = false;
    scan.lastRowid = rowid;
    ++values;
  }
  try {
    scan.visit(scan.target, values);
  } catch (...) {
    scan.failure = std::current_exception();
    scan.visit = nullptr;
    sqlite3_result_error(context, "the visit of a row failed", -1);
  }
}

void row_scan_final(sqlite3_context* context) { sqlite3_result_null(context); }

void row_scan_destroy(void* state) { delete static_cast<RowScanState*>(state); }

bool any_statement_busy(sqlite3* database) {
  for (sqlite3_stmt* statement = sqlite3_next_stmt(database, nullptr); statement;
       statement = sqlite3_next_stmt(database, statement)) {
    if (sqlite3_stmt_busy(statement)) {
      return true;
    }
  }
  return false;
}

// The function of one scan, under a name of its own: SQLite refuses to
// replace or remove a function while any statement runs (an importer runs
// inside the loop over the projects), and replacing one would expire every
// prepared statement. It is removed when the scan is done unless a statement
// still runs; then it stays, unused, until the database closes.
class RowScanFunction {
public:
  RowScanFunction(sqlite3* database, int arguments, RowScanState* state)
      : database_(database), arguments_(arguments), state_(state) {
    static std::atomic<unsigned> scans{0};
    name_ = fmt::format("tvx_row_scan_{}", scans.fetch_add(1, std::memory_order_relaxed));
    // On failure SQLite destroys the state itself.
    registered_ = database_ && sqlite3_create_function_v2(database_, name_.c_str(), arguments_, row_scan_flags,
                                                          state_, nullptr, row_scan_step, row_scan_final,
                                                          row_scan_destroy) == SQLITE_OK;
    if (!database_) {
      row_scan_destroy(state_);
    }
  }
  ~RowScanFunction() {
    if (!registered_) {
      return;
    }
    state_->visit = nullptr;
    if (!any_statement_busy(database_)) {
      sqlite3_create_function_v2(database_, name_.c_str(), arguments_, row_scan_flags, nullptr, nullptr, nullptr,
                                 nullptr, nullptr);
    }
  }
  RowScanFunction(const RowScanFunction&) = delete;
  RowScanFunction& operator=(const RowScanFunction&) = delete;

  bool registered() const { return registered_; }
  const std::string& name() const { return name_; }

private:
  sqlite3* database_;
  int arguments_;
  RowScanState* state_;
  std::string name_;
  bool registered_ = false;
};

} // namespace

sqlite3_value* SqliteRowValues::column_value(int column) const {
  // A statement without a row gives NULL values, as its column readers do.
  return sqlite3_column_value(row_, column);
}

SqliteRowScanResult scan_rows(SqliteDatabase& database, std::span<const std::string_view> columns,
                              std::string_view source, std::span<const std::int32_t> parameters, SqliteRowOrder order,
                              void* target, void (*visit)(void* target, sqlite3_value** values)) {
  const bool by_rowid = order == SqliteRowOrder::Rowid;
  auto* state = new RowScanState{target, visit, by_rowid};
  const RowScanFunction function(database.handle(), static_cast<int>(columns.size()) + (by_rowid ? 1 : 0), state);
  if (!function.registered()) {
    return SqliteRowScanResult::NotRun;
  }
  std::string query = fmt::format("SELECT {}(", function.name());
  if (by_rowid) {
    query += "rowid";
  }
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0 || by_rowid) {
      query += ", ";
    }
    query += columns[i];
  }
  query += fmt::format(") FROM {};", source);
  // Finalized before the function is removed: a statement still using it
  // would keep it.
  SqliteStatement statement = database.prepare(query);
  if (!statement) {
    return SqliteRowScanResult::NotRun;
  }
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    statement.bindInt(static_cast<int>(i) + 1, parameters[i]);
  }
  // The aggregate's one row comes after the last row was handed over.
  const bool stepped = statement.step() == SqliteStep::Row;
  if (state->failure) {
    // Thrown as the statement and the function go, which frees the state.
    std::rethrow_exception(std::exchange(state->failure, nullptr));
  }
  return stepped && !state->outOfOrder ? SqliteRowScanResult::Scanned : SqliteRowScanResult::Failed;
}

} // namespace tvx
