#include "tvx/convert/sqlite/sqlite_database.hpp"

#include "tvx/core/utilities/log.hpp"

#include <sqlite3.h>

#include <climits>
#include <utility>

namespace tvx {
namespace {

// Refuses ATTACH and DETACH, whatever the statement.
int authorize(void*, int action, const char*, const char*, const char*, const char*) {
  return action == SQLITE_ATTACH || action == SQLITE_DETACH ? SQLITE_DENY : SQLITE_OK;
}

bool starts_with_uri_scheme(std::string_view path) {
  constexpr std::string_view scheme = "file:";
  if (path.size() < scheme.size()) {
    return false;
  }
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    const char c = path[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != scheme[i]) {
      return false;
    }
  }
  return true;
}

bool is_statement_tail_blank(std::string_view tail) {
  for (const char c : tail) {
    if (c != ';' && c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\f' && c != '\v') {
      return false;
    }
  }
  return true;
}

bool run_fixed(sqlite3* database, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) {
    return false;
  }
  int result = SQLITE_ROW;
  while (result == SQLITE_ROW) {
    result = sqlite3_step(statement);
  }
  sqlite3_finalize(statement);
  return result == SQLITE_DONE;
}

} // namespace

SqliteDatabase::~SqliteDatabase() { close(); }

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : database_(std::exchange(other.database_, nullptr)), ownError_(std::move(other.ownError_)),
      prepared_(std::exchange(other.prepared_, 0)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
  if (this != &other) {
    close();
    database_ = std::exchange(other.database_, nullptr);
    ownError_ = std::move(other.ownError_);
    prepared_ = std::exchange(other.prepared_, 0);
  }
  return *this;
}

SqliteDatabase SqliteDatabase::open(const std::string& path, SqliteDurability durability) {
  // SQLite is built to read "file:..." names as URIs, whose parameters can
  // select another file system layer or open mode: such a name is made a
  // relative file name so it is taken literally.
  const std::string file_name = starts_with_uri_scheme(path) ? "./" + path : path;
  // Memory statistics cost a lock on every allocation and nothing reads
  // them; they can only be switched off before SQLite first starts.
  static const bool statistics_off = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
  (void)statistics_off;
  sqlite3* database = nullptr;
  // A connection belongs to one owner, used on one thread at a time: it
  // needs no lock of its own around every call.
  const int result = sqlite3_open_v2(file_name.c_str(), &database,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (result != SQLITE_OK) {
    std::string message = database ? sqlite3_errmsg(database) : sqlite3_errstr(result);
    sqlite3_close(database);
    throw SqliteError(message);
  }
  SqliteDatabase owner(database);
  sqlite3_extended_result_codes(database, 0);
  if (durability == SqliteDurability::Fast) {
    // Before defensive mode, which refuses to switch the journal off.
    run_fixed(database, "PRAGMA journal_mode = OFF;");
    run_fixed(database, "PRAGMA synchronous = OFF;");
    // Sorts (index builds) stay in memory: with the default small cache a
    // large table's sort spills to temporary files and merges them again.
    run_fixed(database, "PRAGMA temp_store = MEMORY;");
    run_fixed(database, "PRAGMA cache_size = -262144;");
  }
  sqlite3_limit(database, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_db_config(database, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(database, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(database, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(database, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(database, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  sqlite3_set_authorizer(database, &authorize, nullptr);
  return owner;
}

SqliteStatement SqliteDatabase::prepare(std::string_view sql) {
  ownError_.clear();
  if (!database_) {
    ownError_ = "the database is not open";
    TVX_LOG_ERROR("SQLite statement not prepared: {}", ownError_);
    return SqliteStatement();
  }
  if (sql.size() > static_cast<std::size_t>(INT_MAX)) {
    ownError_ = "statement too long";
    TVX_LOG_ERROR("SQLite statement not prepared: {}", ownError_);
    return SqliteStatement();
  }
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  ++prepared_;
  if (sqlite3_prepare_v2(database_, sql.data(), static_cast<int>(sql.size()), &raw, &tail) != SQLITE_OK) {
    // The caller logs in its own words, with SQLite's message.
    return SqliteStatement();
  }
  SqliteStatement statement(raw);
  if (!statement) {
    ownError_ = "no SQL statement";
  } else if (tail && !is_statement_tail_blank(sql.substr(static_cast<std::size_t>(tail - sql.data())))) {
    ownError_ = "more than one SQL statement";
    statement.finalize();
  }
  if (!ownError_.empty()) {
    TVX_LOG_ERROR("SQLite statement not prepared: {}", ownError_);
  }
  return statement;
}

bool SqliteDatabase::execute(std::string_view sql) {
  SqliteStatement statement = prepare(sql);
  if (!statement) {
    return false;
  }
  SqliteStep result = SqliteStep::Row;
  while (result == SqliteStep::Row) {
    result = statement.step();
  }
  return result == SqliteStep::Done;
}

std::string SqliteDatabase::errorMessage() const {
  if (!ownError_.empty()) {
    return ownError_;
  }
  return database_ ? sqlite3_errmsg(database_) : "the database is not open";
}

int SqliteDatabase::changes() const { return database_ ? sqlite3_changes(database_) : 0; }

bool SqliteDatabase::inTransaction() const { return database_ && sqlite3_get_autocommit(database_) == 0; }

void SqliteDatabase::close() noexcept {
  if (database_) {
    // Statements still alive keep the connection until they are finalized.
    sqlite3_close_v2(database_);
    database_ = nullptr;
  }
  ownError_.clear();
}

std::string quote_sql_identifier(std::string_view name) {
  std::string quoted;
  quoted.reserve(name.size() + 2);
  quoted.push_back('"');
  for (const char c : name) {
    if (c == '"') {
      quoted.push_back('"');
    }
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

} // namespace tvx
