#include "tvx/convert/xer/most_used_calendar.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/sqlite/sqlite_row_scan.hpp"

#include <sqlite3.h>

#include <cstddef>
#include <limits>
#include <unordered_map>

namespace tvx {

XerMostUsedCalendar most_used_calendar_by_query(SqliteDatabase& database) {
  using Outcome = XerMostUsedCalendar::Outcome;
  SqliteStatement statement =
      database.prepare("SELECT clndr_id, COUNT(*) as c FROM TASK GROUP BY clndr_id ORDER BY c DESC LIMIT 1;");
  if (!statement) {
    return {Outcome::NotPrepared, std::nullopt, database.errorMessage()};
  }
  switch (statement.step()) {
  case SqliteStep::Error:
    return {Outcome::Failed, std::nullopt, {}};
  case SqliteStep::Done:
    return {Outcome::NoTasks, std::nullopt, {}};
  case SqliteStep::Row:
    break;
  }
  return {Outcome::Found, column_int(statement, 0), {}};
}

namespace {

// The ids counted in one scan of the tasks: SQLite hands each row's id over
// without a step of the statement per task.
struct CalendarTally {
  std::unordered_map<std::int64_t, std::size_t> counts;
  std::size_t absent = 0;
  std::size_t tasks = 0;
  // An id that groups by SQLite's rules of mixed values.
  bool mixed = false;
  // The count of the id seen last: a file's tasks mostly come in runs of
  // one calendar.
  std::int64_t lastId = 0;
  std::size_t* lastCount = nullptr;

  void add(sqlite3_value* value) {
    ++tasks;
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
      ++absent;
      break;
    case SQLITE_INTEGER: {
      const std::int64_t id = sqlite3_value_int64(value);
      if (!lastCount || id != lastId) {
        lastId = id;
        lastCount = &counts[id];
      }
      ++*lastCount;
      break;
    }
    default:
      mixed = true;
      break;
    }
  }
};

} // namespace

XerMostUsedCalendar most_used_calendar(SqliteDatabase& database) {
  CalendarTally tally;
  constexpr std::string_view columns[] = {"clndr_id"};
  const auto add = [&tally](const SqliteRowValues& row) { tally.add(row[0]); };
  if (scan_rows(database, columns, "TASK", {}, SqliteRowOrder::AsScanned, add) != SqliteRowScanResult::Scanned ||
      tally.mixed) {
    // No TASK table, a failed step, or an id that groups by SQLite's rules
    // of mixed values: the query answers.
    return most_used_calendar_by_query(database);
  }
  if (tally.tasks == 0) {
    return {XerMostUsedCalendar::Outcome::NoTasks, std::nullopt, {}};
  }
  std::optional<std::int64_t> best;
  std::size_t best_count = tally.absent;
  for (const auto& [id, count] : tally.counts) {
    if (count > best_count || (count == best_count && (!best || id > *best))) {
      best = id;
      best_count = count;
    }
  }
  const bool fits = best && *best >= std::numeric_limits<std::int32_t>::min() &&
                    *best <= std::numeric_limits<std::int32_t>::max();
  return {XerMostUsedCalendar::Outcome::Found, fits ? std::optional(static_cast<std::int32_t>(*best)) : std::nullopt,
          {}};
}

} // namespace tvx
