#pragma once

#include "tvx/core/values/percent.hpp"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// An amount of money in thousandths of the currency unit: 1000 is one unit,
// 1234567 is 1234.567 units.
struct currency_t {
  std::int64_t value = 0;

  friend constexpr bool operator==(currency_t, currency_t) = default;
  friend constexpr auto operator<=>(currency_t, currency_t) = default;
};

// Sums and differences are 64-bit integer arithmetic (wrapping, never
// undefined, when an amount leaves the 64-bit range).
constexpr currency_t operator+(currency_t a, currency_t b) {
  return currency_t{static_cast<std::int64_t>(static_cast<std::uint64_t>(a.value) +
                                              static_cast<std::uint64_t>(b.value))};
}
constexpr currency_t operator-(currency_t a, currency_t b) {
  return currency_t{static_cast<std::int64_t>(static_cast<std::uint64_t>(a.value) -
                                              static_cast<std::uint64_t>(b.value))};
}
constexpr currency_t& operator+=(currency_t& a, currency_t b) { return a = a + b; }
constexpr currency_t& operator-=(currency_t& a, currency_t b) { return a = a - b; }

// The amount converted to double, scaled, and truncated toward zero back to
// thousandths (2999 thousandths times 0.5 give 1499). A result beyond the
// 64-bit range is held at the nearest end of it; a NaN result gives 0.
currency_t operator*(currency_t amount, double factor);
currency_t operator*(double factor, currency_t amount);
currency_t operator*(currency_t amount, percent_t percent);
currency_t operator/(currency_t amount, double divisor);

// An amount of currency units as thousandths: rounded to the nearest
// thousandth, halves away from zero (0.0625 gives 63), held at the ends of
// the 64-bit range; a NaN gives 0.
currency_t currency_from_double(double units);

// The amount rounded to whole hundredths, halves away from zero
// (1234565 thousandths give 1234570, -15 give -20).
currency_t round_currency_to_hundredth(currency_t amount);

// Plain decimal text for files and exchange formats: two decimals, no sign,
// no grouping ("1234.57", "-1.50", "-0.00" for -1 thousandth).
std::string currency_to_decimal_str(currency_t amount);

// Reads "$1,234.56", "-.5", "12.3456", "5.", "1 000" (read as 1): blanks
// trimmed, every "$" and "," dropped, one leading "-", a whole part of
// digits and a fraction rounded to thousandths. Empty when the text is empty,
// longer than 32 characters, starts with no digit or point, or does not fit.
std::optional<currency_t> currency_from_str(std::string_view text);

// Display text in the en-US form: "$1,234.57", negative amounts in brackets
// "($1.50)".
std::string currency_to_str(currency_t amount);

// As currency_to_str with no decimals: "$1,235", "($2)".
std::string currency_to_whole_str(currency_t amount);

// Editing text: grouped, two decimals, no sign of the currency; a negative
// amount keeps its "-" ("-1,234.57").
std::string format_currency_locale(currency_t amount);

} // namespace tvx
