#include "tvx/convert/xer/staged_value_verdict.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/xer/xer_dates.hpp"
#include "tvx/convert/xer/xer_numbers.hpp"

#include <fmt/format.h>
#include <sqlite3.h>

#include <boost/date_time/gregorian/gregorian.hpp>

#include <cmath>
#include <limits>

namespace tvx {
namespace {

constexpr int earliest_year = xer_earliest_year;
constexpr int latest_year = xer_latest_year;

// The longest duration, lag or float in hours: over a thousand years of
// round-the-clock work, beyond any schedule (sample files hold costed
// activities of five million hours), yet short enough that the scheduler's
// spans and dates hold it.
constexpr std::int64_t longest_hours = 10'000'000;

constexpr std::int64_t largest_id = std::numeric_limits<std::int32_t>::max();

// Beyond this a real is no finite number SQLite could have read.
constexpr double largest_real = 1.7e308;

// What SQLite kept as text (or was given as a blob) where a number belongs;
// an empty text is an absent value. A real beyond the finite range is an
// overflowed text.
bool not_a_number(sqlite3_stmt* row, int column, int type) {
  switch (type) {
  case SQLITE_TEXT:
    return sqlite3_column_bytes(row, column) > 0;
  case SQLITE_BLOB:
    return true;
  case SQLITE_FLOAT:
    return std::fabs(sqlite3_column_double(row, column)) > largest_real;
  default:
    return false;
  }
}

// Whether the number in the column (an integer or a real) lies outside
// [lowest, highest].
bool number_outside(sqlite3_stmt* row, int column, int type, std::int64_t lowest, std::int64_t highest) {
  if (type == SQLITE_INTEGER) {
    const std::int64_t value = sqlite3_column_int64(row, column);
    return value < lowest || value > highest;
  }
  const double value = sqlite3_column_double(row, column);
  return value < static_cast<double>(lowest) || value > static_cast<double>(highest);
}

XerDamage date_damage(sqlite3_stmt* row, int column, DateTime* date) {
  const auto text = column_text(row, column);
  if (!text || text->empty()) {
    return XerDamage::None;
  }
  const auto parsed = xer::date_from_str(*text);
  if (parsed && date) {
    *date = *parsed;
  }
  // Compared as time points: asking a date its year costs a calendar
  // conversion per value.
  static const DateTime earliest(Date(earliest_year, 1, 1));
  static const DateTime after_latest(Date(latest_year + 1, 1, 1));
  return !parsed || *parsed < earliest || *parsed >= after_latest ? XerDamage::OutOfRange : XerDamage::None;
}

} // namespace

XerDamage staged_value_damage(sqlite3_stmt* row, int column, XerValueKind kind, DateTime* date) {
  // The storage class is read before anything converts the value.
  const int type = sqlite3_column_type(row, column);
  if (type == SQLITE_NULL) {
    return XerDamage::None;
  }
  const bool number = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
  switch (kind) {
  case XerValueKind::Date:
    return date_damage(row, column, date);
  case XerValueKind::Number: {
    const auto text = column_text(row, column);
    return text && !text->empty() && !xer::number_from_str(*text) ? XerDamage::NotANumber : XerDamage::None;
  }
  case XerValueKind::TypedNumber:
    return not_a_number(row, column, type) ? XerDamage::NotANumber : XerDamage::None;
  case XerValueKind::Id:
    // An id is a whole number or nothing: a text or a real is as far out as
    // a number beyond the range.
    if (type != SQLITE_INTEGER) {
      return type == SQLITE_TEXT && sqlite3_column_bytes(row, column) == 0 ? XerDamage::None : XerDamage::OutOfRange;
    }
    return number_outside(row, column, type, 0, largest_id) ? XerDamage::OutOfRange : XerDamage::None;
  case XerValueKind::Duration:
    if (not_a_number(row, column, type)) {
      return XerDamage::NotANumber;
    }
    return number && number_outside(row, column, type, 0, longest_hours) ? XerDamage::OutOfRange : XerDamage::None;
  case XerValueKind::SignedDuration:
    if (not_a_number(row, column, type)) {
      return XerDamage::NotANumber;
    }
    return number && number_outside(row, column, type, -longest_hours, longest_hours) ? XerDamage::OutOfRange
                                                                                       : XerDamage::None;
  }
  return XerDamage::None;
}

std::string expected_value_text(XerValueKind kind, XerDamage damage) {
  if (damage == XerDamage::NotANumber) {
    return "a number";
  }
  switch (kind) {
  case XerValueKind::Date:
    return fmt::format("a date from {} to {}", earliest_year, latest_year);
  case XerValueKind::Number:
  case XerValueKind::TypedNumber:
    return "a number";
  case XerValueKind::Id:
    return fmt::format("a whole number from 0 to {}", largest_id);
  case XerValueKind::Duration:
    return fmt::format("a duration from 0 to {} hours", longest_hours);
  case XerValueKind::SignedDuration:
    return fmt::format("a duration from -{0} to {0} hours", longest_hours);
  }
  return {};
}

} // namespace tvx
