#include "tvx/convert/xer/staged_value_check.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/xer/xer_dates.hpp"
#include "tvx/convert/xer/xer_numbers.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>
#include <sqlite3.h>

#include <boost/date_time/gregorian/gregorian.hpp>

#include <cmath>
#include <initializer_list>
#include <string_view>

namespace tvx {
namespace {

enum class Kind {
  Date,        // an XER date-time text
  Number,      // a column without type: the whole text a finite number
  TypedNumber, // a column with numeric affinity: SQLite kept a text it could not convert
};

struct CheckedColumn {
  std::string_view name;
  Kind kind;
};

struct CheckedTable {
  std::string_view table;
  // Names the row in messages; read first.
  std::string_view key;
  std::string_view keyLabel;
  std::initializer_list<CheckedColumn> columns;
};

const CheckedTable checked_tables[] = {
    {"PROJECT", "proj_short_name", "project",
     {{"last_recalc_date", Kind::Date}, {"plan_start_date", Kind::Date}}},
    {"TASK", "task_code", "task",
     {{"free_float_hr_cnt", Kind::TypedNumber},
      {"remain_drtn_hr_cnt", Kind::TypedNumber},
      {"target_drtn_hr_cnt", Kind::TypedNumber},
      {"phys_complete_pct", Kind::Number},
      {"cstr_date", Kind::Date},
      {"act_start_date", Kind::Date},
      {"act_end_date", Kind::Date},
      {"late_start_date", Kind::Date},
      {"late_end_date", Kind::Date},
      {"early_start_date", Kind::Date},
      {"early_end_date", Kind::Date},
      {"restart_date", Kind::Date},
      {"reend_date", Kind::Date}}},
    {"TASKPRED", "task_id", "link to task", {{"lag_hr_cnt", Kind::TypedNumber}}},
    {"RSRC", "rsrc_name", "resource", {{"def_qty_per_hr", Kind::TypedNumber}}},
    {"RSRCRATE", "rsrc_id", "rate of resource",
     {{"max_qty_per_hr", Kind::TypedNumber}, {"cost_per_qty", Kind::TypedNumber}}},
    {"TASKRSRC", "task_id", "assignment of task",
     {{"remain_qty", Kind::TypedNumber},
      {"target_qty", Kind::TypedNumber},
      {"remain_qty_per_hr", Kind::TypedNumber},
      {"target_qty_per_hr", Kind::TypedNumber}}},
};

// Schedules live within these years. Dates far outside them are damage,
// and would cost working-time arithmetic over thousands of years.
constexpr int earliest_year = 1900;
constexpr int latest_year = 2299;

bool is_damaged(const SqliteStatement& row, int column, Kind kind) {
  sqlite3_stmt* statement = row.handle();
  const int type = sqlite3_column_type(statement, column);
  if (type == SQLITE_NULL) {
    return false;
  }
  switch (kind) {
  case Kind::Date: {
    const auto text = column_text(row, column);
    if (!text || text->empty()) {
      return false;
    }
    const auto date = xer::date_from_str(*text);
    return !date || date->date().year() < earliest_year || date->date().year() > latest_year;
  }
  case Kind::Number: {
    const auto text = column_text(row, column);
    return text && !text->empty() && !xer::number_from_str(*text);
  }
  case Kind::TypedNumber:
    if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
      const auto text = column_text(row, column);
      return text && !text->empty();
    }
    return type == SQLITE_FLOAT && !std::isfinite(sqlite3_column_double(statement, column));
  }
  return false;
}

} // namespace

XerValueCheck check_staged_values(SqliteDatabase& database) {
  XerValueCheck check;
  for (const CheckedTable& table : checked_tables) {
    std::string columns(table.key);
    for (const CheckedColumn& column : table.columns) {
      columns += fmt::format(", {}", column.name);
    }
    // Numbers are checked by SQLite alone: of a table that holds nothing
    // else only the rows with a damaged value come back.
    std::string damaged_numbers;
    bool only_numbers = true;
    for (const CheckedColumn& column : table.columns) {
      if (column.kind != Kind::TypedNumber) {
        only_numbers = false;
        continue;
      }
      damaged_numbers += fmt::format(
          "{0}(typeof({1}) IN ('text', 'blob') AND length({1}) > 0) OR (typeof({1}) = 'real' AND abs({1}) > 1.7e308)",
          damaged_numbers.empty() ? "" : " OR ", column.name);
    }
    const std::string filter = only_numbers ? fmt::format(" WHERE {}", damaged_numbers) : std::string();
    // A table (or a column) the file lacks has nothing to check.
    SqliteStatement rows =
        database.prepare(fmt::format("SELECT {}, rowid FROM {}{};", columns, table.table, filter));
    if (!rows) {
      continue;
    }
    const int rowid_column = static_cast<int>(table.columns.size()) + 1;
    while (rows.step() == SqliteStep::Row) {
      int index = 1;
      for (const CheckedColumn& column : table.columns) {
        if (is_damaged(rows, index, column.kind)) {
          ++check.count;
          const std::string value(column_text(rows, index).value_or(std::string_view()));
          const auto key = column_text(rows, 0);
          std::string row = key ? fmt::format("{} {}", table.keyLabel, *key)
                                : fmt::format("row {}", sqlite3_column_int64(rows.handle(), rowid_column));
          const std::string expected = column.kind == Kind::Date
                                           ? fmt::format("a date from {} to {}", earliest_year, latest_year)
                                           : std::string("a number");
          TVX_LOG_WARN("Damaged value '{}' of {} in table {} ({}): not {}", value, column.name, table.table, row,
                       expected);
          if (!check.first) {
            check.first = XerDamagedValue{std::string(table.table), std::string(column.name), value, std::move(row),
                                          expected};
          }
        }
        ++index;
      }
    }
  }
  return check;
}

std::string describe_damage(const XerValueCheck& check) {
  if (!check.first) {
    return {};
  }
  const XerDamagedValue& first = *check.first;
  std::string text = fmt::format("the value '{}' of {} in table {} ({}) is not {}", first.value, first.column,
                                 first.table, first.row, first.expected);
  if (check.count > 1) {
    text += fmt::format(" (and {} more damaged value{})", check.count - 1, check.count > 2 ? "s" : "");
  }
  return text;
}

} // namespace tvx
