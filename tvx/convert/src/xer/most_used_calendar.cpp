#include "tvx/convert/xer/most_used_calendar.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"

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

XerMostUsedCalendar most_used_calendar(SqliteDatabase& database) {
  SqliteStatement rows = database.prepare("SELECT clndr_id FROM TASK;");
  if (!rows) {
    return most_used_calendar_by_query(database);
  }
  std::unordered_map<std::int64_t, std::size_t> counts;
  std::size_t absent = 0;
  std::size_t tasks = 0;
  for (;;) {
    const SqliteStep step = rows.step();
    if (step == SqliteStep::Done) {
      break;
    }
    const int type = step == SqliteStep::Row ? sqlite3_column_type(rows.handle(), 0) : SQLITE_BLOB;
    if (type == SQLITE_NULL) {
      ++absent;
    } else if (type == SQLITE_INTEGER) {
      ++counts[sqlite3_column_int64(rows.handle(), 0)];
    } else {
      // A failed step, or an id that groups by SQLite's rules of mixed
      // values: the query answers.
      return most_used_calendar_by_query(database);
    }
    ++tasks;
  }
  if (tasks == 0) {
    return {XerMostUsedCalendar::Outcome::NoTasks, std::nullopt, {}};
  }
  std::optional<std::int64_t> best;
  std::size_t best_count = absent;
  for (const auto& [id, count] : counts) {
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
