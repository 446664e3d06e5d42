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

namespace {

// The ids counted by an aggregate function of the scan: SQLite hands each
// row's id to it without a step of the statement per task.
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
};

constexpr const char* tally_function = "tvx_calendar_tally";

void tally_step(sqlite3_context* context, int, sqlite3_value** values) {
  auto& tally = *static_cast<CalendarTally*>(sqlite3_user_data(context));
  ++tally.tasks;
  switch (sqlite3_value_type(values[0])) {
  case SQLITE_NULL:
    ++tally.absent;
    break;
  case SQLITE_INTEGER: {
    const std::int64_t id = sqlite3_value_int64(values[0]);
    if (!tally.lastCount || id != tally.lastId) {
      tally.lastId = id;
      tally.lastCount = &tally.counts[id];
    }
    ++*tally.lastCount;
    break;
  }
  default:
    tally.mixed = true;
    break;
  }
}

void tally_final(sqlite3_context* context) { sqlite3_result_null(context); }

// The function for one scan: removed again when the scan is done.
class TallyFunction {
public:
  TallyFunction(SqliteDatabase& database, CalendarTally& tally) : database_(database.handle()) {
    registered_ = database_ && sqlite3_create_function_v2(database_, tally_function, 1,
                                                          SQLITE_UTF8 | SQLITE_DIRECTONLY, &tally, nullptr,
                                                          tally_step, tally_final, nullptr) == SQLITE_OK;
  }
  ~TallyFunction() {
    if (registered_) {
      sqlite3_create_function_v2(database_, tally_function, 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, nullptr,
                                 nullptr, nullptr, nullptr);
    }
  }
  TallyFunction(const TallyFunction&) = delete;
  TallyFunction& operator=(const TallyFunction&) = delete;

  bool registered() const { return registered_; }

private:
  sqlite3* database_;
  bool registered_ = false;
};

} // namespace

XerMostUsedCalendar most_used_calendar(SqliteDatabase& database) {
  CalendarTally tally;
  {
    const TallyFunction function(database, tally);
    if (!function.registered()) {
      return most_used_calendar_by_query(database);
    }
    SqliteStatement scan = database.prepare("SELECT tvx_calendar_tally(clndr_id) FROM TASK;");
    if (!scan || scan.step() != SqliteStep::Row || tally.mixed) {
      // No TASK table, a failed step, or an id that groups by SQLite's
      // rules of mixed values: the query answers.
      scan.finalize();
      return most_used_calendar_by_query(database);
    }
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
