#pragma once

// The numbers a workbook writes as text: cell values, row numbers, style
// and shared-string indexes.

#include <cstddef>
#include <cstdint>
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

// Room for any number's text.
inline constexpr std::size_t cell_number_text_room = 32;

// The shortest text that reads back as the same double, exactly as
// std::to_chars writes it, into `out` (cell_number_text_room characters);
// the end of the text. Whole numbers of at most five digits (dates,
// counts, durations: the bulk of a sheet) take a short way that gives the
// very same text.
char* cell_number_text(double value, char* out);

// The value of a text of one to nine digits alone, the form of nearly every
// row number, style and shared-string index: the value cell_number gives
// it, read without a conversion to double. None for any other text, which
// cell_number then reads. Always inlined: returned through memory, the
// optional is stored in two parts and read back whole, which stalls.
[[gnu::always_inline]] inline std::optional<std::uint32_t> cell_digits(std::string_view text) {
  if (text.empty() || text.size() > 9) {
    return std::nullopt;
  }
  std::uint32_t value = 0;
  for (const char c : text) {
    const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(c) - '0');
    if (digit > 9) {
      return std::nullopt;
    }
    value = value * 10 + digit;
  }
  return value;
}

} // namespace tvx::xl
