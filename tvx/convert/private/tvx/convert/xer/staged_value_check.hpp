#pragma once

// The check of a staged XER file for damaged values, in the columns the
// import reads: dates that are not dates of the years 1900 to 2299,
// quantities that are not numbers, ids that are not whole numbers a 32-bit
// id holds, and durations, lags and floats that are negative where they
// cannot be or longer than those years. Empty fields are absent values, not
// damage.

#include "tvx/convert/xer/staged_value_verdict.hpp"
#include "tvx/convert/xer/xer_kept_assignments.hpp"
#include "tvx/convert/xer/xer_kept_resource_assignments.hpp"
#include "tvx/convert/xer/xer_kept_user_values.hpp"
#include "tvx/convert/xer/xer_kept_wbs_nodes.hpp"
#include "tvx/convert/xer/xer_link_rows.hpp"
#include "tvx/convert/xer/xer_task_dates.hpp"
#include "tvx/core/utilities/huge_pages.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx {

struct XerKeptTasks;


class SqliteDatabase;

struct XerDamagedValue {
  std::string table;
  std::string column;
  std::string value;
  // The row's key ("task A1000", "resource Crane", "row 12").
  std::string row;
  // "a date from 1900 to 2299", "a number", "a whole number from 0 to
  // 2147483647", "a duration from 0 to 10000000 hours".
  std::string expected;
};

struct XerValueCheck {
  // Damaged values found, and the first of them in table order.
  std::size_t count = 0;
  std::optional<XerDamagedValue> first;
};

// The checked columns judged as staging binds them (bound_value_damage): a
// checked table whose every stored value was judged so, none damaged, need
// not be read back; the check reads the others whole, as if nothing had
// been judged. Staging asks `column` per column of a field line, calls
// `judge` per value of a checked column and `stored` per row it stores.
class XerBindingCheck {
public:
  static constexpr std::size_t no_table = static_cast<std::size_t>(-1);

  struct Column {
    XerValueKind kind;
    // The task date it holds, if any.
    std::optional<XerTaskDate> date;
    // Whether it is the proj_id of TASK.
    bool taskProject = false;
  };

  XerBindingCheck();

  // The checked table of that name (no_table for another), and a column of
  // it (none for a column not checked).
  std::size_t table(std::string_view name) const;
  std::optional<Column> column(std::size_t table, std::string_view name) const;

  // Judges a value of the row being staged. A whole number bound as itself
  // is judged here, inline: staging judges millions of ids.
  void judge(std::size_t table, const Column& column, std::string_view text, const std::int64_t* integer,
             XerColumnType type) {
    if (integer) {
      if (const std::optional<XerDamage> damage = bound_integer_damage(*integer, column.kind)) {
        if (*damage != XerDamage::None) {
          judged_[table] = false;
        }
        return;
      }
    }
    judgeText(table, column, text, integer, type);
  }
  // Judges a text that is the same as one judged before in the section for
  // the same column, whose verdict stands (it depends on the text alone, and
  // a damaged one already marked the table): only the row's date is set
  // again, to `date`, what judgedDate gave then.
  void judgeSame(const Column& column, DateTime date) {
    if (column.date) {
      rowDates_[static_cast<std::size_t>(*column.date)] = date;
    }
  }

  // The row's date of the column, as its value was just judged (a column of
  // no task date: none).
  DateTime judgedDate(const Column& column) const {
    return column.date ? rowDates_[static_cast<std::size_t>(*column.date)] : DateTime();
  }

  // The row was stored with that rowid (none: it was not stored).
  void stored(std::size_t table, std::optional<std::int64_t> rowid);
  // The table must be read back.
  void distrust(std::size_t table) { judged_[table] = false; }
  // The proj_id staging bound for a TASK row: the number it was bound as,
  // or null (bound as text or NULL, or a field line without the column).
  void noteTaskProject(const std::int64_t* project) {
    if (!project || (taskProject_ && *taskProject_ != *project)) {
      severalTaskProjects_ = true;
    }
    if (project) {
      taskProject_ = *project;
    }
  }

  // Whether every stored value of the table was judged, none damaged.
  bool judged(std::size_t table) const { return judged_[table] != 0; }
  // The dates of the TASK rows judged, by rowid; with their one proj_id
  // when staging bound one for all.
  XerTaskDates takeTaskDates();
  // The TASKPRED rows staging kept out of the table, which then holds none
  // of them; taken once, none when staging stored the rows.
  void keepLinks(XerKeptLinks links) { keptLinks_ = std::move(links); }
  std::optional<XerKeptLinks> takeLinks() { return std::exchange(keptLinks_, std::nullopt); }
  // The same of TASKACTV's rows.
  void keepAssignments(XerKeptAssignments rows) { keptAssignments_ = std::move(rows); }
  std::optional<XerKeptAssignments> takeAssignments() { return std::exchange(keptAssignments_, std::nullopt); }
  // The same of TASKRSRC's rows.
  void keepResourceAssignments(XerKeptResourceAssignments rows) { keptResourceAssignments_ = std::move(rows); }
  std::optional<XerKeptResourceAssignments> takeResourceAssignments() {
    return std::exchange(keptResourceAssignments_, std::nullopt);
  }
  // The same of UDFVALUE's rows.
  void keepUserValues(XerKeptUserValues rows) { keptUserValues_ = std::move(rows); }
  std::optional<XerKeptUserValues> takeUserValues() { return std::exchange(keptUserValues_, std::nullopt); }
  // The same of PROJWBS's rows.
  void keepWbsNodes(XerKeptWbsNodes rows) { keptWbsNodes_ = std::move(rows); }
  std::optional<XerKeptWbsNodes> takeWbsNodes() { return std::exchange(keptWbsNodes_, std::nullopt); }
  // The TASK rows staging kept and serves as the table (serve_kept_tasks),
  // held by the database; null when staging stored them.
  void keepServedTasks(const XerKeptTasks* rows) { servedTasks_ = rows; }
  const XerKeptTasks* servedTasks() const { return servedTasks_; }

private:
  void judgeText(std::size_t table, const Column& column, std::string_view text, const std::int64_t* integer,
                 XerColumnType type);

  // Per table, whether all was judged sound so far (bytes, not bits: read
  // per value).
  std::vector<unsigned char> judged_;
  // The date texts judged so far.
  XerDateVerdicts dates_;
  std::size_t taskTable_ = no_table;
  XerTaskDates::Row rowDates_{};
  // The proj_id staging bound for TASK rows, and whether it bound another
  // or one not a number.
  std::optional<std::int64_t> taskProject_;
  bool severalTaskProjects_ = false;
  // Grown row by row to megabytes: on huge pages.
  using RowidDates = std::pair<std::int64_t, XerTaskDates::Row>;
  std::vector<RowidDates, HugePageAllocator<RowidDates>> taskDates_;
  std::optional<XerKeptLinks> keptLinks_;
  std::optional<XerKeptAssignments> keptAssignments_;
  std::optional<XerKeptResourceAssignments> keptResourceAssignments_;
  std::optional<XerKeptUserValues> keptUserValues_;
  std::optional<XerKeptWbsNodes> keptWbsNodes_;
  const XerKeptTasks* servedTasks_ = nullptr;
};

// One pass over the staged rows of PROJECT, PROJWBS, CALENDAR, TASK,
// TASKPRED, ACTVTYPE, ACTVCODE, TASKACTV, RSRC, RSRCRATE and TASKRSRC. Each
// damaged value is logged at warning level; control characters in values
// and keys are written as "\xNN". When `taskDates` is given it gets the
// dates of the TASK rows as they were read (its earlier content dropped).
// With `judged`, the tables it judged whole are not read (their task dates
// are taken from it).
XerValueCheck check_staged_values(SqliteDatabase& database, XerTaskDates* taskDates = nullptr,
                                  XerBindingCheck* judged = nullptr);

// "the value '2023-02-30 08:00' of early_start_date in table TASK (task
// A1000) is not a date from 1900 to 2299", with " (and 2 more damaged
// values)" when there are more.
std::string describe_damage(const XerValueCheck& check);

} // namespace tvx
