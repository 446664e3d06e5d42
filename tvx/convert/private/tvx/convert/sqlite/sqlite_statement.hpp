#pragma once

// A prepared SQLite statement owned by one object (finalized on destruction).
// Values always reach SQL through bound parameters, never through the text.

#include <cstdint>
#include <string_view>

struct sqlite3_stmt;

namespace tvx {

// The outcome of one step of a statement.
enum class SqliteStep {
  Row,   // a result row is available
  Done,  // the statement has run to completion
  Error, // anything else; the database's error message says why
};

class SqliteStatement {
public:
  // A statement that holds nothing (isValid() is false).
  SqliteStatement() = default;
  // Takes ownership of a prepared statement (null gives an invalid one).
  explicit SqliteStatement(sqlite3_stmt* statement) noexcept : statement_(statement) {}
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool isValid() const noexcept { return statement_ != nullptr; }
  explicit operator bool() const noexcept { return isValid(); }
  sqlite3_stmt* handle() const noexcept { return statement_; }

  // Parameters are numbered from 1. Each bind answers false when the statement
  // is invalid or SQLite refuses the value (for example an index out of range).
  bool bindNull(int index);
  bool bindInt(int index, std::int32_t value);
  bool bindInt64(int index, std::int64_t value);
  bool bindDouble(int index, double value);
  // Binds a copy of the text.
  bool bindText(int index, std::string_view text);
  // Binds the text without copying it: the characters must stay alive and
  // unchanged until the parameter is bound again, the bindings are cleared or
  // the statement is finalized.
  bool bindTextNoCopy(int index, std::string_view text);
  int parameterCount() const;

  // Runs the statement to its next row. An invalid statement gives Error.
  SqliteStep step();
  // Makes the statement ready to run again (bindings are kept).
  void reset();
  // Sets every parameter to NULL.
  void clearBindings();
  int columnCount() const;
  // Finalizes now; the object becomes invalid.
  void finalize() noexcept;

private:
  sqlite3_stmt* statement_ = nullptr;
};

} // namespace tvx
