#pragma once

// The numbers a workbook writes as text: cell values, row numbers, style
// and shared-string indexes.

#include <cmath>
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

// The decimal text of an index (a row number, a style or shared-string
// index, a whole number's magnitude), as std::to_chars writes it, into
// `out` (room for ten characters); the end of the text. Inlined, two
// digits at a time: a sheet writes one or two for nearly every cell.
[[gnu::always_inline]] inline char* cell_index_text(std::uint32_t value, char* out) {
  static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                  "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                  "8081828384858687888990919293949596979899";
  static constexpr std::uint32_t powers[] = {1,      10,      100,      1000,      10000,
                                             100000, 1000000, 10000000, 100000000, 1000000000};
  std::size_t digits = 1;
  while (digits < 10 && value >= powers[digits]) {
    ++digits;
  }
  char* const end = out + digits;
  char* at = end;
  while (value >= 100) {
    const std::uint32_t pair = (value % 100) * 2;
    value /= 100;
    at -= 2;
    at[0] = pairs[pair];
    at[1] = pairs[pair + 1];
  }
  if (value >= 10) {
    at[-2] = pairs[value * 2];
    at[-1] = pairs[value * 2 + 1];
  } else {
    at[-1] = static_cast<char>('0' + value);
  }
  return end;
}

// cell_number_text's short way, inlined for the cells that write numbers:
// the text of a whole number of at most five digits; null for any other
// value (negative zero among them), which cell_number_text leaves to the
// library.
[[gnu::always_inline]] inline char* cell_whole_number_text(double value, char* out) {
  if (!(value > -100'000.0 && value < 100'000.0)) {
    return nullptr;
  }
  const auto whole = static_cast<std::int32_t>(value);
  if (static_cast<double>(whole) != value || (whole == 0 && std::signbit(value))) {
    return nullptr;
  }
  if (whole < 0) {
    *out++ = '-';
  }
  return cell_index_text(static_cast<std::uint32_t>(whole < 0 ? -whole : whole), out);
}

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
