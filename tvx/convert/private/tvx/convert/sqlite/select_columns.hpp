#pragma once

// The columns of a SELECT as one list: the query text is written from it and
// each column's position in a result row is looked up in it at compile time,
// so that a position cannot drift from the text.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tvx {

template <std::size_t N>
struct SelectColumns {
  std::array<std::string_view, N> names;

  // The position of the named column in a result row; a name the list lacks
  // does not compile.
  consteval int position(std::string_view name) const {
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i] == name) {
        return static_cast<int>(i);
      }
    }
    throw "not a column of this SELECT";
  }
};

template <typename... Names>
SelectColumns(Names...) -> SelectColumns<sizeof...(Names)>;

// "SELECT <columns> FROM <source>;" with the columns in list order; the
// source is the rest of the statement ("TASK WHERE proj_id=?").
std::string select_query(std::span<const std::string_view> columns, std::string_view source);

template <std::size_t N>
std::string select_query(const SelectColumns<N>& columns, std::string_view source) {
  return select_query(std::span<const std::string_view>(columns.names), source);
}

} // namespace tvx
