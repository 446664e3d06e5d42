/*
 * Finds values in the staged tables that are no usable id, number, duration or date, and gathers
 * the TASK dates on the way. XerBindingCheck judges the fields of a row through judgeText while
 * they are being stored, and stored then closes that row. check_staged_values runs afterwards: it
 * skips a table whose values were all judged sound and reads the others with one query each,
 * logging every damaged value. The dates of TASK come from whichever of the two covered that
 * table, so they are parsed once. describe_damage turns the result into one message.
 */
#include "tvx/convert/xer/staged_value_check.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/xer/staged_value_verdict.hpp"
#include "tvx/convert/xer/xer_task_dates.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace tvx {
namespace {

using Kind = XerValueKind;

struct CheckedColumn {
  std::string_view name;
  // Decides how the value is judged: Number goes by its text, TypedNumber by the storage class
  // SQLite gave it, and the id and duration kinds have a range as well.
  Kind kind;
};

struct CheckedTable {
  std::string_view table;
  // Names the row in messages; read first.
  std::string_view key;
  std::string_view keyLabel;
  // The order counts: the column at position i here is result column i + 1 of the scan.
  std::initializer_list<CheckedColumn> columns;
};

// An entry's position is the index that table() returns and that judged_ is kept by. The names are
// pasted into SQL unquoted, so they must be plain identifiers.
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

// The number of rows of the table; 0 when it cannot be counted.
std::size_t row_count(SqliteDatabase& database, std::string_view table) {
  // The count only sizes a reservation, so a failure reported as 0 costs reallocations and no
  // dates.
  SqliteStatement count = database.prepare(fmt::format("SELECT count(*) FROM {};", table));
  if (!count || count.step() != SqliteStep::Row) {
    return 0;
  }
  return static_cast<std::size_t>(std::max<sqlite3_int64>(sqlite3_column_int64(count.handle(), 0), 0));
}

} // namespace

// A table starts as judged and loses that at the first value or row that cannot be vouched for;
// nothing here gives it back. A table that receives no rows therefore stays judged and is not
// scanned.
XerBindingCheck::XerBindingCheck() : judged_(std::size(checked_tables), 1), taskTable_(table(task_table)) {}

std::size_t XerBindingCheck::table(std::string_view name) const {
  for (std::size_t i = 0; i < std::size(checked_tables); ++i) {
    if (checked_tables[i].table == name) {
      return i;
    }
  }
  return no_table;
}

// The index must be one that table() found, not no_table, because it is used without a check. A
// name that is not listed gives an empty result, as such a column has nothing to judge.
std::optional<XerBindingCheck::Column> XerBindingCheck::column(std::size_t table, std::string_view name) const {
  for (const CheckedColumn& column : checked_tables[table].columns) {
    if (column.name == name) {
      // Only dates of TASK get a place to be kept; those of PROJECT are judged and then dropped.
      return Column{column.kind,
                    table == taskTable_ && column.kind == Kind::Date ? xer_task_date_of_column(name) : std::nullopt,
                    table == taskTable_ && name == "proj_id"};
    }
  }
  return std::nullopt;
}

void XerBindingCheck::judgeText(std::size_t table, const Column& column, std::string_view text,
                                const std::int64_t* integer, XerColumnType type) {
  if (!judged_[table]) {
    return;
  }
  // The parsed date waits in rowDates_ until stored() files it under the row's rowid, which is not
  // known yet.
  DateTime* date = column.date ? &rowDates_[static_cast<std::size_t>(*column.date)] : nullptr;
  const std::optional<XerDamage> damage = bound_value_damage(text, integer, type, column.kind, date, &dates_);
  // An empty optional also compares unequal to None, so an undecided value sends the table to the
  // scan just as a damaged one does.
  if (damage != XerDamage::None) {
    // Damaged, or only the stored value tells: the check reads the table
    // and reports as it always did.
    judged_[table] = false;
  }
}

// Called once after the fields of a row. Without a rowid the row's dates could not be filed, so
// the table is left to the scan.
void XerBindingCheck::stored(std::size_t table, std::optional<std::int64_t> rowid) {
  if (!rowid) {
    judged_[table] = false;
  } else if (table == taskTable_ && judged_[table]) {
    taskDates_.emplace_back(*rowid, rowDates_);
  }
  // Cleared whatever the outcome, or a date would carry over into a following row that has none in
  // that column.
  rowDates_ = XerTaskDates::Row{};
}

XerTaskDates XerBindingCheck::takeTaskDates() {
  // In rowid order, as a scan of the table gives them; staged rows mostly
  // come so already, and a sort would move every row's dates.
  const auto by_rowid = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (!std::is_sorted(taskDates_.begin(), taskDates_.end(), by_rowid)) {
    std::stable_sort(taskDates_.begin(), taskDates_.end(), by_rowid);
  }
  XerTaskDates dates;
  dates.reserve(taskDates_.size());
  for (const auto& [rowid, row] : taskDates_) {
    dates.add(rowid, row);
  }
  // Once TASK has lost its judged state, later fields are no longer looked at, so a single project
  // could not be claimed for the whole table.
  if (taskProject_ && !severalTaskProjects_ && judged(taskTable_)) {
    dates.setSoleProject(*taskProject_);
  }
  // Swapping with an empty vector releases the memory, which clear() would keep. A second call
  // finds no dates.
  decltype(taskDates_)().swap(taskDates_);
  return dates;
}

// Both pointers may be null: without taskDates no dates are gathered, without judged every table
// is scanned. The count covers all damaged values, while only the first is kept in detail.
XerValueCheck check_staged_values(SqliteDatabase& database, XerTaskDates* taskDates, XerBindingCheck* judged) {
  XerValueCheck check;
  if (taskDates) {
    taskDates->clear();
  }
  for (const CheckedTable& table : checked_tables) {
    if (judged && judged->judged(judged->table(table.table))) {
      if (taskDates && table.table == task_table) {
        *taskDates = judged->takeTaskDates();
      }
      continue;
    }
    // Per checked column the task date it keeps, if any.
    std::vector<std::optional<XerTaskDate>> kept;
    if (taskDates && table.table == task_table) {
      for (const CheckedColumn& column : table.columns) {
        kept.push_back(column.kind == Kind::Date ? xer_task_date_of_column(column.name) : std::nullopt);
      }
    }
    // The key, the checked columns, the rowid.
    std::string columns(table.key);
    for (const CheckedColumn& column : table.columns) {
      columns += fmt::format(", {}", column.name);
    }
    // A table (or a column) the file lacks has nothing to check.
    SqliteStatement rows = database.prepare(fmt::format("SELECT {}, rowid FROM {};", columns, table.table));
    if (!rows) {
      continue;
    }
    if (!kept.empty()) {
      taskDates->reserve(row_count(database, table.table));
    }
    sqlite3_stmt* const statement = rows.handle();
    // The key is column 0 and the checked columns start at 1, so the rowid follows them: PROJECT
    // has three checked columns at 1 to 3 and its rowid at 4.
    const int rowid_column = static_cast<int>(table.columns.size()) + 1;
    while (rows.step() == SqliteStep::Row) {
      XerTaskDates::Row dates;
      int index = 1;
      for (const CheckedColumn& column : table.columns) {
        const std::optional<XerTaskDate> date = kept.empty() ? std::nullopt : kept[static_cast<std::size_t>(index - 1)];
        // This must come before the value is read as text below, since SQLite may convert the
        // value then and its storage class would no longer tell what was stored.
        const XerDamage damage = staged_value_damage(statement, index, column.kind,
                                                     date ? &dates[static_cast<std::size_t>(*date)] : nullptr);
        if (damage != XerDamage::None) {
          ++check.count;
          const std::string value = escape_cntrl(column_text(rows, index).value_or(std::string_view()));
          const auto key = column_text(rows, 0);
          // A row whose key is NULL is named by its rowid instead.
          std::string row = key ? fmt::format("{} {}", table.keyLabel, escape_cntrl(*key))
                                : fmt::format("row {}", sqlite3_column_int64(statement, rowid_column));
          const std::string expected = expected_value_text(column.kind, damage);
          TVX_LOG_WARN("Damaged value '{}' of {} in table {} ({}): not {}", value, column.name, table.table, row,
                       expected);
          if (!check.first) {
            check.first = XerDamagedValue{std::string(table.table), std::string(column.name), value, std::move(row),
                                          expected};
          }
        }
        ++index;
      }
      // Added even when the row has no dates at all, so each scanned TASK row has its entry.
      if (!kept.empty()) {
        taskDates->add(sqlite3_column_int64(statement, rowid_column), dates);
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
  // The first value is already described, so a count of 2 gives "1 more damaged value" and a count
  // of 3 gives "2 more damaged values".
  if (check.count > 1) {
    text += fmt::format(" (and {} more damaged value{})", check.count - 1, check.count > 2 ? "s" : "");
  }
  return text;
}

} // namespace tvx
