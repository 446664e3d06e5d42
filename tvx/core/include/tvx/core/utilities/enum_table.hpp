#pragma once

// Tables of texts kept per enumeration value: row i belongs to the value i.
// Look-ups by value refuse values outside the table; look-ups by text give the
// first value whose row matches.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace tvx {

// The row of the value; null for a value outside the table.
template <class Enum, class Row, std::size_t N>
constexpr const Row* enum_table_row(const std::array<Row, N>& table, Enum value) {
  static_assert(std::is_enum_v<Enum>);
  const auto index = static_cast<std::underlying_type_t<Enum>>(value);
  if constexpr (std::is_signed_v<std::underlying_type_t<Enum>>) {
    if (index < 0) {
      return nullptr;
    }
  }
  return static_cast<std::size_t>(index) < N ? &table[static_cast<std::size_t>(index)] : nullptr;
}

// The first value whose row satisfies the predicate.
template <class Enum, class Row, std::size_t N, class Predicate>
constexpr std::optional<Enum> enum_table_find(const std::array<Row, N>& table, Predicate matches) {
  static_assert(std::is_enum_v<Enum>);
  for (std::size_t i = 0; i < N; ++i) {
    if (matches(table[i])) {
      return static_cast<Enum>(i);
    }
  }
  return std::nullopt;
}

// The text of the value in a table of texts; empty for a value outside it.
template <class Enum, std::size_t N>
constexpr std::string_view enum_table_text(const std::array<std::string_view, N>& table, Enum value) {
  const std::string_view* row = enum_table_row(table, value);
  return row ? *row : std::string_view();
}

// The value whose text is exactly the text.
template <class Enum, std::size_t N>
constexpr std::optional<Enum> enum_table_value(const std::array<std::string_view, N>& table, std::string_view text) {
  return enum_table_find<Enum>(table, [text](std::string_view row) { return row == text; });
}

} // namespace tvx
