#pragma once

// An SQLite database connection owned by one object (closed on destruction),
// opened in a hardened configuration: file names are never read as URIs,
// no other database can be attached, extensions cannot be loaded, SQL cannot
// corrupt the file on purpose (defensive mode), and double-quoted tokens are
// always identifiers, never text literals. Every statement goes through
// prepare(), which accepts exactly one statement; values are bound, never
// written into the SQL text.

#include "tvx/convert/sqlite/sqlite_statement.hpp"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;

namespace tvx {

// A database that could not be opened.
class SqliteError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// How the database writes: Safe keeps SQLite's rollback journal and
// synchronous writes; Fast turns both off (staging data that can be rebuilt
// from its source at any time) and keeps temporary data and sorts in memory.
enum class SqliteDurability { Safe, Fast };

class SqliteDatabase {
public:
  // A connection that holds nothing (isOpen() is false).
  SqliteDatabase() = default;
  ~SqliteDatabase();
  SqliteDatabase(SqliteDatabase&& other) noexcept;
  SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Opens the database at the path for reading and writing, creating it when
  // absent; ":memory:" gives a private in-memory database. The path is always
  // a plain file name. Throws SqliteError with SQLite's message on failure.
  static SqliteDatabase open(const std::string& path, SqliteDurability durability = SqliteDurability::Safe);

  bool isOpen() const noexcept { return database_ != nullptr; }
  sqlite3* handle() const noexcept { return database_; }

  // Prepares one SQL statement. Text after the first statement (other than
  // blanks and semicolons) is refused. On failure the result is invalid and
  // the reason is logged and kept in errorMessage().
  SqliteStatement prepare(std::string_view sql);
  // Prepares one statement and steps it to the end; false on any failure.
  bool execute(std::string_view sql);

  // The message of the last failure of this connection.
  std::string errorMessage() const;
  // The number of rows the last INSERT, UPDATE or DELETE changed.
  int changes() const;
  // Whether a transaction begun with BEGIN is still open.
  bool inTransaction() const;
  // The statements prepare() (and so execute()) has handed to SQLite to
  // compile: what a caller that reuses its statements saves shows here.
  std::size_t preparedCount() const noexcept { return prepared_; }

  void close() noexcept;

private:
  explicit SqliteDatabase(sqlite3* database) noexcept : database_(database) {}

  sqlite3* database_ = nullptr;
  std::string ownError_;
  std::size_t prepared_ = 0;
};

// The text as an SQL identifier: in double quotes, with every double quote
// doubled. Only for names that are already known to be safe identifiers; the
// quoting makes keywords and case usable as names.
std::string quote_sql_identifier(std::string_view name);

} // namespace tvx
