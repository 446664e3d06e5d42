#pragma once

// The numbers a workbook writes as text: cell values, row numbers, style
// and shared-string indexes.

#include <optional>
#include <string_view>

namespace tvx::xl {

// The value of a number text, surrounding whitespace and a leading '+'
// allowed; none when the text is no number. Plain decimals (the bulk of a
// sheet) take a short way that gives the very same double.
std::optional<double> cell_number(std::string_view text);

// The same through the library conversion alone: the reference the short
// way is tested against.
std::optional<double> cell_number_general(std::string_view text);

} // namespace tvx::xl
