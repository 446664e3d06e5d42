#pragma once

// The check of a staged XER file for damaged values: dates that are not
// dates of the years 1900 to 2299 and quantities that are not numbers, in
// the columns the import reads. Empty fields are absent values, not damage.

#include <cstddef>
#include <optional>
#include <string>

namespace tvx {

class SqliteDatabase;

struct XerDamagedValue {
  std::string table;
  std::string column;
  std::string value;
  // The row's key ("task A1000", "resource Crane", "row 12").
  std::string row;
  // "a date from 1900 to 2299" or "a number".
  std::string expected;
};

struct XerValueCheck {
  // Damaged values found, and the first of them in table order.
  std::size_t count = 0;
  std::optional<XerDamagedValue> first;
};

// One pass over the staged rows of PROJECT, TASK, TASKPRED, RSRC, RSRCRATE
// and TASKRSRC. Each damaged value is logged at warning level.
XerValueCheck check_staged_values(SqliteDatabase& database);

// "the value '2023-02-30 08:00' of early_start_date in table TASK (task
// A1000) is not a date from 1900 to 2299", with " (and 2 more damaged
// values)" when there are more.
std::string describe_damage(const XerValueCheck& check);

} // namespace tvx
