#pragma once

// The calendar most tasks of a staged XER file name: the import's default
// when the file marks none.

#include <cstdint>
#include <optional>
#include <string>

namespace tvx {

class SqliteDatabase;

struct XerMostUsedCalendar {
  enum class Outcome {
    NotPrepared, // the question could not be asked (`error` says why)
    Failed,      // asking failed
    NoTasks,     // the file has no tasks
    Found,
  };
  Outcome outcome = Outcome::Failed;
  // The most used clndr_id when it is a 32-bit whole number.
  std::optional<std::int32_t> id;
  std::string error;
};

// The answer of "SELECT clndr_id, COUNT(*) AS c FROM TASK GROUP BY clndr_id
// ORDER BY c DESC LIMIT 1": of ids named equally often the greatest, an
// absent id below every number. Counted in one scan of the ids, by an
// aggregate function the scan hands each id to, when each is a whole number
// or absent (a grouping sorts every task); any other stored id leaves it to
// that query.
XerMostUsedCalendar most_used_calendar(SqliteDatabase& database);

// The answer of the query itself.
XerMostUsedCalendar most_used_calendar_by_query(SqliteDatabase& database);

} // namespace tvx
