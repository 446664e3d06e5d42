/*
 * Owns one prepared SQLite statement and finalizes it exactly once, moving ownership but never
 * sharing it. Parameters are bound first, then rows are stepped through; a statement that has been
 * stepped needs a reset before it is bound again. An empty object is harmless to call: binds
 * return false, counts are 0 and a step gives Error.
 */
#include "tvx/convert/sqlite/sqlite_statement.hpp"

#include <sqlite3.h>

#include <limits>
#include <utility>

namespace tvx {

SqliteStatement::~SqliteStatement() { finalize(); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    // The statement held so far is released first, or its handle would leak.
    finalize();
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

bool SqliteStatement::bindNull(int index) {
  return statement_ && sqlite3_bind_null(statement_, index) == SQLITE_OK;
}

// Parameter indexes start at 1; one out of range returns false.
bool SqliteStatement::bindInt(int index, std::int32_t value) {
  return statement_ && sqlite3_bind_int(statement_, index, value) == SQLITE_OK;
}

bool SqliteStatement::bindInt64(int index, std::int64_t value) {
  return statement_ && sqlite3_bind_int64(statement_, index, value) == SQLITE_OK;
}

bool SqliteStatement::bindDouble(int index, double value) {
  return statement_ && sqlite3_bind_double(statement_, index, value) == SQLITE_OK;
}

// SQLite copies the text during the call, so the caller's buffer may go at once.
bool SqliteStatement::bindText(int index, std::string_view text) {
  return statement_ &&
         sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
             SQLITE_OK;
}

// SQLite keeps only the pointer: the text must stay alive and unchanged until the parameter is
// bound again or the statement is finalized.
bool SqliteStatement::bindTextNoCopy(int index, std::string_view text) {
  return statement_ &&
         sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
             SQLITE_OK;
}

int SqliteStatement::parameterCount() const { return statement_ ? sqlite3_bind_parameter_count(statement_) : 0; }

SqliteStep SqliteStatement::step() {
  if (!statement_) {
    return SqliteStep::Error;
  }
  switch (sqlite3_step(statement_)) {
  case SQLITE_ROW:
    return SqliteStep::Row;
  case SQLITE_DONE:
    return SqliteStep::Done;
  // Busy, constraint and all other failures end up here alike.
  default:
    return SqliteStep::Error;
  }
}

// Bound values survive a reset; clearBindings sets them to NULL.
void SqliteStatement::reset() {
  if (statement_) {
    sqlite3_reset(statement_);
  }
}

void SqliteStatement::clearBindings() {
  if (statement_) {
    sqlite3_clear_bindings(statement_);
  }
}

int SqliteStatement::columnCount() const { return statement_ ? sqlite3_column_count(statement_) : 0; }

void SqliteStatement::finalize() noexcept {
  if (statement_) {
    sqlite3_finalize(statement_);
    // Cleared so that a later call, such as the destructor's, does nothing.
    statement_ = nullptr;
  }
}

} // namespace tvx
