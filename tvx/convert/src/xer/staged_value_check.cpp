#include "tvx/convert/xer/staged_value_check.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/xer/xer_dates.hpp"
#include "tvx/convert/xer/xer_numbers.hpp"
#include "tvx/convert/xer/xer_task_dates.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <fmt/format.h>
#include <sqlite3.h>

#include <boost/date_time/gregorian/gregorian.hpp>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace tvx {
namespace {

enum class Kind {
  Date,           // an XER date-time text
  Number,         // a column without type: the whole text a finite number
  TypedNumber,    // a column with numeric affinity: SQLite kept a text it could not convert
  Id,             // a whole number the import's 32-bit ids can hold
  Duration,       // a number of hours from none to the whole date range
  SignedDuration, // a number of hours within the date range either way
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
     {{"proj_id", Kind::Id}, {"last_recalc_date", Kind::Date}, {"plan_start_date", Kind::Date}}},
    {"PROJWBS", "wbs_name", "WBS node",
     {{"wbs_id", Kind::Id}, {"proj_id", Kind::Id}, {"parent_wbs_id", Kind::Id}}},
    {"CALENDAR", "clndr_name", "calendar", {{"clndr_id", Kind::Id}, {"base_clndr_id", Kind::Id}}},
    {"TASK", "task_code", "task",
     {{"task_id", Kind::Id},
      {"proj_id", Kind::Id},
      {"wbs_id", Kind::Id},
      {"clndr_id", Kind::Id},
      {"free_float_hr_cnt", Kind::SignedDuration},
      {"remain_drtn_hr_cnt", Kind::Duration},
      {"target_drtn_hr_cnt", Kind::Duration},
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
    {"TASKPRED", "task_id", "link to task",
     {{"task_id", Kind::Id},
      {"pred_task_id", Kind::Id},
      {"proj_id", Kind::Id},
      {"pred_proj_id", Kind::Id},
      {"lag_hr_cnt", Kind::SignedDuration}}},
    {"ACTVTYPE", "actv_code_type", "code type", {{"actv_code_type_id", Kind::Id}, {"proj_id", Kind::Id}}},
    {"ACTVCODE", "actv_code_name", "code value", {{"actv_code_id", Kind::Id}, {"actv_code_type_id", Kind::Id}}},
    {"TASKACTV", "task_id", "code assignment of task",
     {{"task_id", Kind::Id}, {"actv_code_type_id", Kind::Id}, {"actv_code_id", Kind::Id}, {"proj_id", Kind::Id}}},
    {"RSRC", "rsrc_name", "resource", {{"rsrc_id", Kind::Id}, {"def_qty_per_hr", Kind::TypedNumber}}},
    {"RSRCRATE", "rsrc_id", "rate of resource",
     {{"rsrc_id", Kind::Id}, {"max_qty_per_hr", Kind::TypedNumber}, {"cost_per_qty", Kind::TypedNumber}}},
    {"TASKRSRC", "task_id", "assignment of task",
     {{"task_id", Kind::Id},
      {"rsrc_id", Kind::Id},
      {"proj_id", Kind::Id},
      {"remain_qty", Kind::TypedNumber},
      {"target_qty", Kind::TypedNumber},
      {"remain_qty_per_hr", Kind::TypedNumber},
      {"target_qty_per_hr", Kind::TypedNumber}}},
};

constexpr std::string_view task_table = "TASK";

// Schedules live within these years. Dates far outside them are damage,
// and would cost working-time arithmetic over thousands of years.
constexpr int earliest_year = 1900;
constexpr int latest_year = 2299;

// The longest duration, lag or float in hours: over a thousand years of
// round-the-clock work, beyond any schedule (sample files hold costed
// activities of five million hours), yet short enough that the scheduler's
// spans and dates hold it.
std::int64_t longest_hours() { return 10'000'000; }

// Why a value is damaged.
enum class Damage {
  None = 0,
  NotANumber = 1, // a text where a number belongs (or one too large to hold)
  OutOfRange = 2, // a number outside what the column's kind allows
};

// The SQL expression that gives the column's Damage as a number; empty for
// the kinds that only the import's own readers can judge.
std::string damage_expression(std::string_view column, Kind kind) {
  const std::string not_a_number = fmt::format(
      "(typeof({0}) IN ('text', 'blob') AND {0} <> '') OR (typeof({0}) = 'real' AND abs({0}) > 1.7e308)",
      column);
  const std::string number = fmt::format("typeof({}) IN ('integer', 'real')", column);
  const std::int64_t range = longest_hours();
  std::string out_of_range;
  switch (kind) {
  case Kind::Date:
  case Kind::Number:
    return {};
  case Kind::TypedNumber:
    out_of_range = "0";
    break;
  case Kind::Id:
    // An id is a whole number or nothing: a text is as far out as a fraction.
    return fmt::format("CASE WHEN ({0} IS NOT NULL AND {0} <> '' AND typeof({0}) <> 'integer') OR "
                       "(typeof({0}) = 'integer' AND ({0} < 0 OR {0} > {1})) THEN 2 ELSE 0 END",
                       column, std::numeric_limits<std::int32_t>::max());
  case Kind::Duration:
    out_of_range = fmt::format("{} AND ({} < 0 OR {} > {})", number, column, column, range);
    break;
  case Kind::SignedDuration:
    out_of_range = fmt::format("{} AND abs({}) > {}", number, column, range);
    break;
  }
  return fmt::format("CASE WHEN {} THEN 1 WHEN {} THEN 2 ELSE 0 END", not_a_number, out_of_range);
}

// What a value with that damage is not.
std::string expected_of(Kind kind, Damage damage) {
  const std::int64_t range = longest_hours();
  if (damage == Damage::NotANumber) {
    return "a number";
  }
  switch (kind) {
  case Kind::Date:
    return fmt::format("a date from {} to {}", earliest_year, latest_year);
  case Kind::Number:
  case Kind::TypedNumber:
    return "a number";
  case Kind::Id:
    return fmt::format("a whole number from 0 to {}", std::numeric_limits<std::int32_t>::max());
  case Kind::Duration:
    return fmt::format("a duration from 0 to {} hours", range);
  case Kind::SignedDuration:
    return fmt::format("a duration from -{0} to {0} hours", range);
  }
  return {};
}

// The damage of the value in the column. The kinds SQL judges come with the
// verdict in `verdict_column`. A date read is put in `date` when given.
Damage damage_of(const SqliteStatement& row, int column, Kind kind, int verdict_column, DateTime* date = nullptr) {
  sqlite3_stmt* statement = row.handle();
  if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
    return Damage::None;
  }
  switch (kind) {
  case Kind::Date: {
    const auto text = column_text(row, column);
    if (!text || text->empty()) {
      return Damage::None;
    }
    const auto parsed = xer::date_from_str(*text);
    if (parsed && date) {
      *date = *parsed;
    }
    return !parsed || parsed->date().year() < earliest_year || parsed->date().year() > latest_year
               ? Damage::OutOfRange
               : Damage::None;
  }
  case Kind::Number: {
    const auto text = column_text(row, column);
    return text && !text->empty() && !xer::number_from_str(*text) ? Damage::NotANumber : Damage::None;
  }
  case Kind::TypedNumber:
  case Kind::Id:
  case Kind::Duration:
  case Kind::SignedDuration:
    return static_cast<Damage>(sqlite3_column_int(statement, verdict_column));
  }
  return Damage::None;
}

} // namespace

XerValueCheck check_staged_values(SqliteDatabase& database, XerTaskDates* taskDates) {
  XerValueCheck check;
  if (taskDates) {
    taskDates->clear();
  }
  for (const CheckedTable& table : checked_tables) {
    // Per checked column the task date it keeps, if any.
    std::vector<std::optional<XerTaskDate>> kept;
    if (taskDates && table.table == task_table) {
      for (const CheckedColumn& column : table.columns) {
        kept.push_back(column.kind == Kind::Date ? xer_task_date_of_column(column.name) : std::nullopt);
      }
    }
    // The key, the checked columns, the verdicts of SQL on them, the rowid.
    std::string columns(table.key);
    std::string verdicts;
    std::string damaged;
    bool only_sql = true;
    for (const CheckedColumn& column : table.columns) {
      columns += fmt::format(", {}", column.name);
      const std::string condition = damage_expression(column.name, column.kind);
      verdicts += condition.empty() ? ", 0" : fmt::format(", ({})", condition);
      if (condition.empty()) {
        only_sql = false;
      } else {
        damaged += fmt::format("{}({})", damaged.empty() ? "" : " OR ", condition);
      }
    }
    // Of a table that SQL alone can judge only the rows with a damaged value
    // come back.
    const std::string filter = only_sql ? fmt::format(" WHERE {}", damaged) : std::string();
    // A table (or a column) the file lacks has nothing to check.
    SqliteStatement rows =
        database.prepare(fmt::format("SELECT {}{}, rowid FROM {}{};", columns, verdicts, table.table, filter));
    if (!rows) {
      continue;
    }
    const int column_count = static_cast<int>(table.columns.size());
    const int rowid_column = 2 * column_count + 1;
    while (rows.step() == SqliteStep::Row) {
      XerTaskDates::Row dates;
      int index = 1;
      for (const CheckedColumn& column : table.columns) {
        const std::optional<XerTaskDate> date = kept.empty() ? std::nullopt : kept[static_cast<std::size_t>(index - 1)];
        const Damage damage = damage_of(rows, index, column.kind, index + column_count,
                                        date ? &dates[static_cast<std::size_t>(*date)] : nullptr);
        if (damage != Damage::None) {
          ++check.count;
          const std::string value = escape_cntrl(column_text(rows, index).value_or(std::string_view()));
          const auto key = column_text(rows, 0);
          std::string row = key ? fmt::format("{} {}", table.keyLabel, escape_cntrl(*key))
                                : fmt::format("row {}", sqlite3_column_int64(rows.handle(), rowid_column));
          const std::string expected = expected_of(column.kind, damage);
          TVX_LOG_WARN("Damaged value '{}' of {} in table {} ({}): not {}", value, column.name, table.table, row,
                       expected);
          if (!check.first) {
            check.first = XerDamagedValue{std::string(table.table), std::string(column.name), value, std::move(row),
                                          expected};
          }
        }
        ++index;
      }
      if (!kept.empty()) {
        taskDates->add(sqlite3_column_int64(rows.handle(), rowid_column), dates);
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
