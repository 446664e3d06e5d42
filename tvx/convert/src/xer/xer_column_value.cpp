#include "tvx/convert/xer/xer_column_value.hpp"

#include <sqlite3.h>

namespace tvx {

ColumnValue::ColumnValue(const SqliteStatement& row, int column)
    : value_(row.handle() ? sqlite3_column_value(row.handle(), column) : nullptr),
      type_(value_ ? sqlite3_value_type(value_) : SQLITE_NULL) {}

std::optional<std::string_view> ColumnValue::text() const {
  if (type_ == SQLITE_NULL) {
    return std::nullopt;
  }
  // The text first, then its length: the conversion may change the length.
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value_));
  if (!text) {
    return std::string_view();
  }
  const int bytes = sqlite3_value_bytes(value_);
  if (bytes < 0) {
    return std::nullopt;
  }
  return std::string_view(text, static_cast<std::size_t>(bytes));
}

std::optional<std::string_view> ColumnValue::presentText() const {
  const auto value = text();
  if (!value || value->empty()) {
    return std::nullopt;
  }
  return value;
}

bool ColumnValue::present() const { return value_ && value_present(value_); }

std::optional<std::int32_t> ColumnValue::asInt() const {
  if (type_ == SQLITE_NULL) {
    return std::nullopt;
  }
  return int32_in_range(sqlite3_value_int64(value_));
}

PresentInt ColumnValue::presentInt() const {
  if (type_ == SQLITE_INTEGER) {
    return {true, int32_in_range(sqlite3_value_int64(value_))};
  }
  return {present(), asInt()};
}

PresentValue<double> ColumnValue::presentDouble() const {
  if (type_ == SQLITE_INTEGER || type_ == SQLITE_FLOAT) {
    return {true, sqlite3_value_double(value_)};
  }
  if (type_ == SQLITE_NULL) {
    return {false, std::nullopt};
  }
  return {present(), sqlite3_value_double(value_)};
}

std::int64_t ColumnValue::int64() const { return value_ ? sqlite3_value_int64(value_) : 0; }

} // namespace tvx
