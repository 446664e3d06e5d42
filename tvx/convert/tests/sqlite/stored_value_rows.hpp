#pragma once

// Rows of values of every kind SQLite stores, for tests of readers that must
// read a value as the column readers do: integers, reals, texts of numbers,
// other texts, empty texts, blobs, NULL, and numbers beyond 32 bits. Each row
// goes into all four columns of stored_value_columns, so every value meets
// every column affinity.

#include "tvx/convert/sqlite/sqlite_database.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvx::testing {

inline constexpr std::string_view stored_value_columns = "i INTEGER, r REAL, s TEXT, u";

inline constexpr std::string_view stored_value_rows[] = {
    "NULL, NULL, NULL, NULL",
    "0, 0, 0, 0",
    "7, 7, 7, 7",
    "-12, -12, -12, -12",
    "2.5, 2.5, 2.5, 2.5",
    "-0.75, -0.75, -0.75, -0.75",
    "'', '', '', ''",
    "'12', '12', '12', '12'",
    "'7.5', '7.5', '7.5', '7.5'",
    "' 8 ', ' 8 ', ' 8 ', ' 8 '",
    "'abc', 'abc', 'abc', 'abc'",
    "'12abc', '12abc', '12abc', '12abc'",
    "x'', x'', x'', x''",
    "x'3132', x'3132', x'3132', x'3132'",
    "2147483647, 2147483647, 2147483647, 2147483647",
    "2147483648, 2147483648, 2147483648, 2147483648",
    "-2147483649, -2147483649, -2147483649, -2147483649",
    "9223372036854775807, 9223372036854775807, 9223372036854775807, 9223372036854775807",
    "1e300, 1e300, 1e300, 1e300",
    "'3000000000', '3000000000', '3000000000', '3000000000'",
};

// A read value as a failure message shows it; "none" for no value.
inline std::string shown(std::optional<std::string_view> text) {
  return text ? "'" + std::string(*text) + "'" : std::string("none");
}
inline std::string shown(std::optional<std::int32_t> value) {
  return value ? std::to_string(*value) : std::string("none");
}
inline std::string shown(std::optional<double> value) {
  return value ? std::to_string(*value) : std::string("none");
}

// A database of one table t of those columns, filled one row at a time.
class StoredValueTable : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(db_.execute("CREATE TABLE t (" + std::string(stored_value_columns) + ");"));
  }

  // Makes the row of the values the only one of t.
  void fill(std::string_view values) {
    db_.execute("DELETE FROM t;");
    EXPECT_TRUE(db_.execute(std::string("INSERT INTO t VALUES (") + std::string(values) + ");")) << values;
  }

  SqliteDatabase db_ = SqliteDatabase::open(":memory:");
};

} // namespace tvx::testing
