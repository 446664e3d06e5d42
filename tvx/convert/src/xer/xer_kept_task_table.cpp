#include "tvx/convert/xer/xer_kept_task_table.hpp"

#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

namespace tvx {
namespace {

constexpr const char* module_name = "xer_kept_rows";

// The plans xBestIndex chooses: every row, the row of a rowid, or the rows
// whose value of an INTEGER column is a number (idxNum: by_column plus the
// column). SQLite checks the constraint again on each row handed over, so a
// plan narrows the rows but never decides what matches.
constexpr int all_rows = 0;
constexpr int by_rowid = 1;
constexpr int by_column = 2;

struct KeptTable {
  sqlite3_vtab base{};
  XerKeptTasks* rows = nullptr;
};

struct KeptCursor {
  sqlite3_vtab_cursor base{};
  const XerKeptTasks* rows = nullptr;
  std::size_t at = 0;
  std::size_t end = 0;
  // With a column's number to match: the column; else none.
  std::size_t column = static_cast<std::size_t>(-1);
  std::int64_t number = 0;

  bool matches(std::size_t row) const {
    const XerKeptTaskValue value = rows->value(row, column);
    // Only an Integer equals the number: an INTEGER column's Real is never
    // a whole number, and SQLite compares its Texts as texts.
    return value.kind == XerKeptTaskValue::Kind::Integer && value.number == number;
  }
  void skipOthers() {
    if (column != static_cast<std::size_t>(-1)) {
      while (at < end && !matches(at)) {
        ++at;
      }
    }
  }
};

XerKeptTasks* rows_of(void* aux) { return static_cast<XerKeptTasks*>(aux); }

int connect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** table, char** error) {
  XerKeptTasks* rows = rows_of(aux);
  std::string definitions;
  for (const XerColumn& column : rows->columns) {
    definitions += definitions.empty() ? "" : ", ";
    // The declared type gives comparisons the staged column's affinity; the
    // key's rowid is the virtual table's own.
    definitions += column_definition(column.name, XerColumnSpec{column.spec.type, XerColumnConstraint::None});
  }
  if (sqlite3_declare_vtab(db, fmt::format("CREATE TABLE x({});", definitions).c_str()) != SQLITE_OK) {
    *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
    return SQLITE_ERROR;
  }
  auto* made = new (std::nothrow) KeptTable;
  if (!made) {
    return SQLITE_NOMEM;
  }
  made->rows = rows;
  *table = &made->base;
  return SQLITE_OK;
}

int disconnect(sqlite3_vtab* table) {
  delete reinterpret_cast<KeptTable*>(table);
  return SQLITE_OK;
}

// The table dropped: its rows are freed at once (the module, which holds
// them, lives as long as the database).
int destroy(sqlite3_vtab* table) {
  *reinterpret_cast<KeptTable*>(table)->rows = XerKeptTasks();
  return disconnect(table);
}

int best_index(sqlite3_vtab* table, sqlite3_index_info* info) {
  const XerKeptTasks* rows = reinterpret_cast<KeptTable*>(table)->rows;
  const auto count = static_cast<double>(rows->rows());
  info->idxNum = all_rows;
  info->estimatedCost = count + 1.0;
  info->estimatedRows = static_cast<sqlite3_int64>(rows->rows());
  int chosen = -1;
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& constraint = info->aConstraint[i];
    if (!constraint.usable || constraint.op != SQLITE_INDEX_CONSTRAINT_EQ) {
      continue;
    }
    if (constraint.iColumn < 0) {
      chosen = i;
      info->idxNum = by_rowid;
      info->estimatedCost = 1.0;
      info->estimatedRows = 1;
      info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
      break;
    }
    const auto column = static_cast<std::size_t>(constraint.iColumn);
    if (chosen < 0 && column < rows->columns.size() && rows->columns[column].spec.type == XerColumnType::Integer) {
      chosen = i;
      info->idxNum = by_column + constraint.iColumn;
      info->estimatedCost = count / 2.0 + 1.0;
      info->estimatedRows = static_cast<sqlite3_int64>(rows->rows() / 10 + 1);
    }
  }
  if (chosen >= 0) {
    info->aConstraintUsage[chosen].argvIndex = 1;
    info->aConstraintUsage[chosen].omit = 0;
  }
  // The rows come in rising rowid order, whatever the plan.
  if (info->nOrderBy == 1 && info->aOrderBy[0].iColumn < 0 && !info->aOrderBy[0].desc) {
    info->orderByConsumed = 1;
  }
  return SQLITE_OK;
}

int open(sqlite3_vtab* table, sqlite3_vtab_cursor** cursor) {
  auto* made = new (std::nothrow) KeptCursor;
  if (!made) {
    return SQLITE_NOMEM;
  }
  made->rows = reinterpret_cast<KeptTable*>(table)->rows;
  *cursor = &made->base;
  return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* cursor) {
  delete reinterpret_cast<KeptCursor*>(cursor);
  return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor* base, int plan, const char*, int argc, sqlite3_value** argv) {
  auto* cursor = reinterpret_cast<KeptCursor*>(base);
  const XerKeptTasks& rows = *cursor->rows;
  cursor->at = 0;
  cursor->end = rows.rows();
  cursor->column = static_cast<std::size_t>(-1);
  // Only a whole number narrows the rows: SQLite's own check of the
  // constraint on each row judges any other value.
  if (argc < 1 || sqlite3_value_type(argv[0]) != SQLITE_INTEGER) {
    return SQLITE_OK;
  }
  const std::int64_t number = sqlite3_value_int64(argv[0]);
  if (plan == by_rowid) {
    const auto found = std::lower_bound(rows.rowids.begin(), rows.rowids.end(), number);
    cursor->at = static_cast<std::size_t>(found - rows.rowids.begin());
    cursor->end = found != rows.rowids.end() && *found == number ? cursor->at + 1 : cursor->at;
  } else if (plan >= by_column) {
    cursor->column = static_cast<std::size_t>(plan - by_column);
    cursor->number = number;
    cursor->skipOthers();
  }
  return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* base) {
  auto* cursor = reinterpret_cast<KeptCursor*>(base);
  ++cursor->at;
  cursor->skipOthers();
  return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* base) {
  const auto* cursor = reinterpret_cast<KeptCursor*>(base);
  return cursor->at >= cursor->end ? 1 : 0;
}

int column(sqlite3_vtab_cursor* base, sqlite3_context* context, int index) {
  const auto* cursor = reinterpret_cast<KeptCursor*>(base);
  const XerKeptTaskValue value = cursor->rows->value(cursor->at, static_cast<std::size_t>(index));
  switch (value.kind) {
  case XerKeptTaskValue::Kind::Null:
    sqlite3_result_null(context);
    break;
  case XerKeptTaskValue::Kind::Integer:
    sqlite3_result_int64(context, value.number);
    break;
  case XerKeptTaskValue::Kind::Real:
    sqlite3_result_double(context, value.real());
    break;
  case XerKeptTaskValue::Kind::Text:
    // Ended by its zero byte, the text is read in place: given its size,
    // SQLite would copy it to end it for every reader.
    sqlite3_result_text(context, cursor->rows->texts.bytes.data() + value.text().offset, -1, SQLITE_STATIC);
    break;
  case XerKeptTaskValue::Kind::TextWithZeros: {
    const std::string_view text = cursor->rows->texts.text(value.text());
    sqlite3_result_text64(context, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    break;
  }
  }
  return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* base, sqlite3_int64* id) {
  const auto* cursor = reinterpret_cast<KeptCursor*>(base);
  *id = cursor->rows->rowids[cursor->at];
  return SQLITE_OK;
}

const sqlite3_module kept_rows_module = {
    /* iVersion */ 0,
    /* xCreate */ connect,
    /* xConnect */ connect,
    /* xBestIndex */ best_index,
    /* xDisconnect */ disconnect,
    /* xDestroy */ destroy,
    /* xOpen */ open,
    /* xClose */ close,
    /* xFilter */ filter,
    /* xNext */ next,
    /* xEof */ eof,
    /* xColumn */ column,
    /* xRowid */ rowid,
    /* xUpdate */ nullptr,
    /* xBegin */ nullptr,
    /* xSync */ nullptr,
    /* xCommit */ nullptr,
    /* xRollback */ nullptr,
    /* xFindFunction */ nullptr,
    /* xRename */ nullptr,
    /* xSavepoint */ nullptr,
    /* xRelease */ nullptr,
    /* xRollbackTo */ nullptr,
    /* xShadowName */ nullptr,
};

} // namespace

const XerKeptTasks* serve_kept_tasks(SqliteDatabase& database, std::string_view table, XerKeptTasks& rows) {
  // The module owns the rows it serves (freed with the database, or at
  // once when it cannot be registered): their columns declare the table,
  // and the rows join them once it stands.
  auto* kept = new XerKeptTasks;
  kept->columns = rows.columns;
  if (sqlite3_create_module_v2(database.handle(), module_name, &kept_rows_module, kept,
                               [](void* aux) { delete static_cast<XerKeptTasks*>(aux); }) != SQLITE_OK) {
    TVX_LOG_ERROR("Could not register the kept rows of table {}: {}", table, database.errorMessage());
    return nullptr;
  }
  const std::string name = quote_sql_identifier(table);
  const bool replaced = database.execute("SAVEPOINT kept_rows;") &&
                        database.execute(fmt::format("DROP TABLE {};", name)) &&
                        database.execute(fmt::format("CREATE VIRTUAL TABLE {} USING {};", name, module_name));
  if (replaced) {
    *kept = std::move(rows);
  } else {
    TVX_LOG_ERROR("Could not serve the kept rows of table {}: {}", table, database.errorMessage());
    database.execute("ROLLBACK TO kept_rows;");
  }
  database.execute("RELEASE kept_rows;");
  return replaced ? kept : nullptr;
}

bool is_serving_kept_tasks(SqliteDatabase& database, std::string_view table) {
  SqliteStatement query = database.prepare(
      "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ? AND sql LIKE 'CREATE VIRTUAL %';");
  return query && query.bindText(1, table) && query.step() == SqliteStep::Row;
}

void release_kept_tasks(SqliteDatabase& database, std::string_view table) {
  if (is_serving_kept_tasks(database, table)) {
    database.execute(fmt::format("DROP TABLE {};", quote_sql_identifier(table)));
  }
}

} // namespace tvx
