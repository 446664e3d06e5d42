#include "tvx/convert/xer/staged_value_verdict.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/text/plain_decimal.hpp"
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

constexpr std::int64_t longest_hours = xer_longest_hours;
constexpr std::int64_t largest_id = xer_largest_id;
static_assert(largest_id == std::numeric_limits<std::int32_t>::max());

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

// A date text not found among the kept verdicts, read (and kept when given).
XerDamage read_date_text_damage(std::string_view text, DateTime* date, XerDateVerdicts* known) {
  const auto parsed = xer::date_from_str(text);
  if (parsed && date) {
    *date = *parsed;
  }
  // Compared as time points: asking a date its year costs a calendar
  // conversion per value.
  static const DateTime earliest(Date(earliest_year, 1, 1));
  static const DateTime after_latest(Date(latest_year + 1, 1, 1));
  const XerDamage damage =
      !parsed || *parsed < earliest || *parsed >= after_latest ? XerDamage::OutOfRange : XerDamage::None;
  if (known && parsed) {
    known->keep(text, *parsed, damage);
  }
  return damage;
}

// Inlined where staging judges its dates, most of them found kept.
[[gnu::always_inline]] inline XerDamage date_text_damage(std::string_view text, DateTime* date,
                                                         XerDateVerdicts* known = nullptr) {
  if (text.empty()) {
    return XerDamage::None;
  }
  if (known) {
    if (const std::optional<XerDamage> kept = known->find(text, date)) {
      return *kept;
    }
  }
  return read_date_text_damage(text, date, known);
}

XerDamage date_damage(sqlite3_stmt* row, int column, DateTime* date) {
  return date_text_damage(column_text(row, column).value_or(std::string_view()), date);
}

XerDamage number_text_damage(std::string_view text) {
  return !text.empty() && !xer::number_from_str(text) ? XerDamage::NotANumber : XerDamage::None;
}

// The digits of a decimal written plainly: an optional "-", digits, and
// optionally a point and more digits; none for another text. SQLite's
// numeric affinity surely turns such a text into a number.
std::optional<std::size_t> plain_decimal_digits(std::string_view text) {
  std::size_t digits = 0;
  std::size_t at = !text.empty() && text.front() == '-' ? 1 : 0;
  const auto run = [&] {
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      ++at;
    }
    digits += at - start;
    return at > start;
  };
  if (!run()) {
    return std::nullopt;
  }
  if (at < text.size() && text[at] == '.') {
    ++at;
    if (!run()) {
      return std::nullopt;
    }
  }
  if (at != text.size()) {
    return std::nullopt;
  }
  return digits;
}

// A plain decimal of 15 digits at most: SQLite's numeric affinity turns it
// into a finite number within a rounding of `value`.
bool plain_decimal(std::string_view text, double& value) {
  const std::optional<double> number = plain_decimal_number(text);
  value = number.value_or(0);
  return number.has_value();
}

// A plain decimal of at most this many digits is below 1e300, so the number
// SQLite makes of it is finite however many of its digits it rounds away.
constexpr std::size_t most_finite_digits = 300;

// Whether `value` lies outside [lowest, highest]; none when it lies so near
// a limit (but not on it) that another rounding of its text could fall on
// the limit's other side.
std::optional<bool> decimal_outside(double value, std::int64_t lowest, std::int64_t highest) {
  constexpr double rounding = 1e-6;
  for (const double limit : {static_cast<double>(lowest), static_cast<double>(highest)}) {
    if (value != limit && std::fabs(value - limit) < rounding) {
      return std::nullopt;
    }
  }
  return value < static_cast<double>(lowest) || value > static_cast<double>(highest);
}

bool keeps_text(XerColumnType type) {
  return type == XerColumnType::None || type == XerColumnType::Text || type == XerColumnType::Blob;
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
  case XerValueKind::Number:
    return number_text_damage(column_text(row, column).value_or(std::string_view()));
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

void XerDateVerdicts::keep(std::string_view text, DateTime date, XerDamage damage) {
  if (text.size() != form_size) {
    return;
  }
  if (entries_.empty()) {
    entries_.resize(std::size_t{1} << slot_bits);
  }
  const std::uint64_t first = word(text, 0);
  const std::uint64_t second = word(text, 8);
  entries_[slot(first, second)] = Entry{first, second, date, damage};
}

std::optional<XerDamage> bound_value_damage(std::string_view text, const std::int64_t* integer, XerColumnType type,
                                            XerValueKind kind, DateTime* date, XerDateVerdicts* known) {
  if (integer) {
    // Stored as this very number, whose text is the field's.
    if (const std::optional<XerDamage> damage = bound_integer_damage(*integer, kind)) {
      return damage;
    }
    return kind == XerValueKind::Date ? date_text_damage(text, date, known) : number_text_damage(text);
  }
  if (text.empty()) {
    // NULL, or an empty text no affinity converts.
    return XerDamage::None;
  }
  if (kind == XerValueKind::Date || kind == XerValueKind::Number) {
    if (!keeps_text(type)) {
      return std::nullopt;
    }
    return kind == XerValueKind::Date ? date_text_damage(text, date, known) : number_text_damage(text);
  }
  if (type != XerColumnType::Integer && type != XerColumnType::Real) {
    return std::nullopt;
  }
  if (kind == XerValueKind::TypedNumber) {
    // Only whether it became a number matters, not which: quantities of
    // sixteen digits and more are common.
    const std::optional<std::size_t> digits = plain_decimal_digits(text);
    return digits && *digits <= most_finite_digits ? std::optional(XerDamage::None) : std::nullopt;
  }
  double value = 0;
  if (!plain_decimal(text, value)) {
    return std::nullopt;
  }
  std::optional<bool> outside;
  switch (kind) {
  case XerValueKind::Duration:
    outside = decimal_outside(value, 0, longest_hours);
    break;
  case XerValueKind::SignedDuration:
    outside = decimal_outside(value, -longest_hours, longest_hours);
    break;
  default:
    // An id stored as a real or kept as a text: its stored form tells.
    return std::nullopt;
  }
  if (!outside) {
    return std::nullopt;
  }
  return *outside ? XerDamage::OutOfRange : XerDamage::None;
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
