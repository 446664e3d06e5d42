#pragma once

// One field of a TASK row as the activities import reads it: a value SQLite
// hands over, or a value staging kept (XerKeptTasks) read in place. A kept
// value reads as SQLite reads the same value from the table that serves the
// kept rows: NULLs, whole numbers and texts, nearly all of them, without
// SQLite; the rare conversions whose rules are SQLite's own (a real number
// as text, a text that is not a plain whole number as a number) by SQLite.

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/sqlite_row_scan.hpp"
#include "tvx/convert/sqlite/sqlite_statement.hpp"
#include "tvx/convert/xer/xer_column_value.hpp"
#include "tvx/convert/xer/xer_kept_tasks.hpp"

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

class SqliteDatabase;

// SQLite's conversions of single values, for the kept values whose
// conversion follows SQLite's own rules: each value is bound to a query
// that hands it back as it stands, and read as a column is read.
class XerValueConversions {
public:
  explicit XerValueConversions(SqliteDatabase& database) : database_(database) {}

  // The text of a whole number and of a real one, valid until the next
  // conversion; none when SQLite cannot say.
  std::string_view text(std::int64_t number);
  std::optional<std::string_view> text(double real);
  // A real number and a text as 64-bit integers and as doubles.
  std::int64_t int64(double real);
  std::int64_t int64(std::string_view text);
  double real(std::string_view text);

private:
  // The query with the value bound and stepped to its row, or null; done
  // resets it once the value is read.
  sqlite3_value* handBack(double real);
  sqlite3_value* handBack(std::string_view text);
  void done();
  bool prepared();

  SqliteDatabase& database_;
  SqliteStatement query_;
  std::string text_;
};

class XerTaskField {
public:
  // A column of a row SQLite hands over.
  XerTaskField(const SqliteRowValues& row, int column) : column_(std::in_place, row, column) {}
  // A kept value; the texts and conversions must outlive the field.
  XerTaskField(XerKeptTaskValue value, const XerKeptTexts& texts, XerValueConversions& conversions)
      : kept_(value), texts_(&texts), conversions_(&conversions) {}

  // The readers of ColumnValue, each as it reads the same value. Inline:
  // the import reads about a million.
  int type() const {
    if (column_) {
      return column_->type();
    }
    switch (kept_.kind) {
    case XerKeptTaskValue::Kind::Null:
      return SQLITE_NULL;
    case XerKeptTaskValue::Kind::Integer:
      return SQLITE_INTEGER;
    case XerKeptTaskValue::Kind::Real:
      return SQLITE_FLOAT;
    case XerKeptTaskValue::Kind::Text:
    case XerKeptTaskValue::Kind::TextWithZeros:
      break;
    }
    return SQLITE_TEXT;
  }
  std::optional<std::string_view> text() const {
    if (column_) {
      return column_->text();
    }
    switch (kept_.kind) {
    case XerKeptTaskValue::Kind::Null:
      return std::nullopt;
    case XerKeptTaskValue::Kind::Integer:
      return conversions_->text(kept_.number);
    case XerKeptTaskValue::Kind::Real:
      return conversions_->text(kept_.real());
    case XerKeptTaskValue::Kind::Text:
    case XerKeptTaskValue::Kind::TextWithZeros:
      break;
    }
    return keptText();
  }
  std::optional<std::string_view> presentText() const {
    const auto value = text();
    if (!value || value->empty()) {
      return std::nullopt;
    }
    return value;
  }
  std::optional<std::int32_t> asInt() const {
    if (column_) {
      return column_->asInt();
    }
    if (kept_.kind == XerKeptTaskValue::Kind::Null) {
      return std::nullopt;
    }
    return int32_in_range(int64());
  }
  PresentInt presentInt() const {
    if (column_) {
      return column_->presentInt();
    }
    if (kept_.kind == XerKeptTaskValue::Kind::Integer) {
      return {true, int32_in_range(kept_.number)};
    }
    return {keptPresent(), asInt()};
  }
  PresentValue<double> presentDouble() const {
    if (column_) {
      return column_->presentDouble();
    }
    switch (kept_.kind) {
    case XerKeptTaskValue::Kind::Null:
      return {false, std::nullopt};
    case XerKeptTaskValue::Kind::Integer:
      return {true, static_cast<double>(kept_.number)};
    case XerKeptTaskValue::Kind::Real:
      return {true, kept_.real()};
    case XerKeptTaskValue::Kind::Text:
    case XerKeptTaskValue::Kind::TextWithZeros:
      break;
    }
    return {keptPresent(), conversions_->real(keptText())};
  }
  std::int64_t int64() const {
    if (column_) {
      return column_->int64();
    }
    switch (kept_.kind) {
    case XerKeptTaskValue::Kind::Null:
      return 0;
    case XerKeptTaskValue::Kind::Integer:
      return kept_.number;
    case XerKeptTaskValue::Kind::Real:
      return conversions_->int64(kept_.real());
    case XerKeptTaskValue::Kind::Text:
    case XerKeptTaskValue::Kind::TextWithZeros:
      break;
    }
    return conversions_->int64(keptText());
  }

private:
  // The kept text, if the value is one.
  std::string_view keptText() const { return texts_->text(kept_.text()); }
  bool keptPresent() const {
    switch (kept_.kind) {
    case XerKeptTaskValue::Kind::Null:
      return false;
    case XerKeptTaskValue::Kind::Integer:
    case XerKeptTaskValue::Kind::Real:
      return true;
    case XerKeptTaskValue::Kind::Text:
    case XerKeptTaskValue::Kind::TextWithZeros:
      break;
    }
    return kept_.text().size > 0;
  }

  // From SQLite; else the kept value.
  std::optional<ColumnValue> column_;
  XerKeptTaskValue kept_;
  const XerKeptTexts* texts_ = nullptr;
  XerValueConversions* conversions_ = nullptr;
};

// A TASK row's fields by the columns of a query: a row SQLite hands over,
// or a kept row read in place, its query's columns mapped to the kept ones.
class XerTaskFields {
public:
  explicit XerTaskFields(SqliteRowValues row) : row_(row) {}
  // Row `row` of the kept rows; `columnOf` gives the kept column of each
  // column of the query. The rows, map and conversions must outlive it.
  XerTaskFields(const XerKeptTasks& kept, std::size_t row, const std::size_t* columnOf,
                XerValueConversions& conversions)
      : row_(static_cast<sqlite3_value**>(nullptr)), kept_(&kept), at_(row), columnOf_(columnOf), conversions_(&conversions) {}

  [[gnu::always_inline]] XerTaskField operator[](int column) const {
    if (!kept_) {
      return XerTaskField(row_, column);
    }
    return XerTaskField(kept_->value(at_, columnOf_[column]), kept_->texts, *conversions_);
  }
  // The row's rowid: a kept row's own, else the value of the query's column
  // `column` (which selects it).
  std::int64_t rowid(int column) const;

private:
  SqliteRowValues row_;
  const XerKeptTasks* kept_ = nullptr;
  std::size_t at_ = 0;
  const std::size_t* columnOf_ = nullptr;
  XerValueConversions* conversions_ = nullptr;
};

} // namespace tvx
