#pragma once

// The check of a staged XER file for damaged values, in the columns the
// import reads: dates that are not dates of the years 1900 to 2299,
// quantities that are not numbers, ids that are not whole numbers a 32-bit
// id holds, and durations, lags and floats that are negative where they
// cannot be or longer than those years. Empty fields are absent values, not
// damage.

#include <cstddef>
#include <optional>
#include <string>

namespace tvx {

class SqliteDatabase;
class XerTaskDates;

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

// One pass over the staged rows of PROJECT, PROJWBS, CALENDAR, TASK,
// TASKPRED, ACTVTYPE, ACTVCODE, TASKACTV, RSRC, RSRCRATE and TASKRSRC. Each
// damaged value is logged at warning level; control characters in values
// and keys are written as "\xNN". When `taskDates` is given it gets the
// dates of the TASK rows as they were read (its earlier content dropped).
XerValueCheck check_staged_values(SqliteDatabase& database, XerTaskDates* taskDates = nullptr);

// "the value '2023-02-30 08:00' of early_start_date in table TASK (task
// A1000) is not a date from 1900 to 2299", with " (and 2 more damaged
// values)" when there are more.
std::string describe_damage(const XerValueCheck& check);

} // namespace tvx
