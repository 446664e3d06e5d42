/*
 * Converts between numbers and text as SQLite does, by binding a value to a one-column SELECT and
 * reading the result back as the wanted type. Integers to be written out, and short plain integers
 * to be read, take a direct path without SQLite. The conversions share one statement and one text
 * buffer, so they must not overlap.
 */
#include "tvx/convert/xer/xer_task_field.hpp"

#include "tvx/convert/sqlite/sqlite_database.hpp"

#include <sqlite3.h>

#include <charconv>

namespace tvx {
namespace {

// A whole number of at most 15 digits written plainly (an optional "-", no
// leading zeros): SQLite reads such a text as this very number, as an
// integer and (exactly) as a real.
bool short_plain_integer(std::string_view text, std::int64_t& value) {
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = text.substr(negative ? 1 : 0);
  // "0" passes, while "007", "-0", a lone "-" and sixteen digits are refused and go through
  // SQLite. Fifteen digits can neither overflow the 64-bit number nor exceed 2^53, which keeps the
  // cast in real() exact.
  if (digits.empty() || digits.size() > 15 || (digits.front() == '0' && (digits.size() > 1 || negative))) {
    return false;
  }
  std::int64_t number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') {
      return false;
    }
    number = number * 10 + (c - '0');
  }
  value = negative ? -number : number;
  return true;
}

} // namespace

void XerValueConversions::done() {
  // No statement is left running: the kept rows' table is dropped once
  // they are read.
  if (query_) {
    query_.reset();
  }
}

bool XerValueConversions::prepared() {
  if (!query_) {
    query_ = database_.prepare("SELECT ?1;");
  }
  return query_.isValid();
}

// The value belongs to the statement and lasts only until that is stepped again or reset, so
// callers read it before done(). Null means that preparing, binding or stepping failed.
sqlite3_value* XerValueConversions::handBack(double real) {
  if (!prepared()) {
    return nullptr;
  }
  return query_.bindDouble(1, real) && query_.step() == SqliteStep::Row ? sqlite3_column_value(query_.handle(), 0)
                                                                         : nullptr;
}

sqlite3_value* XerValueConversions::handBack(std::string_view text) {
  if (!prepared()) {
    return nullptr;
  }
  return query_.bindText(1, text) && query_.step() == SqliteStep::Row ? sqlite3_column_value(query_.handle(), 0)
                                                                       : nullptr;
}

// The view points into text_, so the next call of either text() overwrites what it shows.
std::string_view XerValueConversions::text(std::int64_t number) {
  // SQLite writes a whole number in plain decimal digits.
  char digits[24];
  // The longest 64-bit number takes 20 characters with its sign, so the buffer always has room and
  // the error code needs no check.
  const auto written = std::to_chars(digits, digits + sizeof digits, number);
  text_.assign(digits, written.ptr);
  return text_;
}

std::optional<std::string_view> XerValueConversions::text(double real) {
  sqlite3_value* value = handBack(real);
  const std::optional<std::string_view> made = value ? value_text(value) : std::nullopt;
  if (made) {
    // The copy has to come before done(), which ends the life of SQLite's own text.
    text_.assign(*made);
  }
  done();
  return made ? std::optional<std::string_view>(text_) : std::nullopt;
}

std::int64_t XerValueConversions::int64(double real) {
  sqlite3_value* value = handBack(real);
  // A failed conversion gives 0, which a caller cannot tell from a real zero.
  const std::int64_t number = value ? sqlite3_value_int64(value) : 0;
  done();
  return number;
}

std::int64_t XerValueConversions::int64(std::string_view text) {
  std::int64_t number = 0;
  if (short_plain_integer(text, number)) {
    return number;
  }
  sqlite3_value* value = handBack(text);
  const std::int64_t converted = value ? sqlite3_value_int64(value) : 0;
  done();
  return converted;
}

double XerValueConversions::real(std::string_view text) {
  std::int64_t number = 0;
  if (short_plain_integer(text, number)) {
    return static_cast<double>(number);
  }
  sqlite3_value* value = handBack(text);
  const double converted = value ? sqlite3_value_double(value) : 0.0;
  done();
  return converted;
}

std::int64_t XerTaskFields::rowid(int column) const {
  // Kept rows are indexed by the current position and ignore the column; otherwise the id is read
  // from the given column of the SQLite row.
  return kept_ ? kept_->rowids[at_] : sqlite3_value_int64(row_[column]);
}

} // namespace tvx
