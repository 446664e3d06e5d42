#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// A proportion held as its fraction: 1.0 is 100 %. Nothing clamps it, so
// 150 % and negative values survive every operation. Comparisons are plain
// double comparisons (a NaN fraction is unequal to everything).
struct percent_t {
  double value = 0.0;

  friend constexpr bool operator==(percent_t, percent_t) = default;
  friend constexpr auto operator<=>(percent_t, percent_t) = default;
};

constexpr percent_t operator+(percent_t a, percent_t b) { return percent_t{a.value + b.value}; }
constexpr percent_t operator-(percent_t a, percent_t b) { return percent_t{a.value - b.value}; }
constexpr percent_t operator*(percent_t a, percent_t b) { return percent_t{a.value * b.value}; }
constexpr percent_t operator/(percent_t a, percent_t b) { return percent_t{a.value / b.value}; }

// "13%" for 0.125: the fraction times 100, rounded half away from zero to a
// whole number. Beyond the 32-bit range the number is held at the nearest
// end of it; a NaN is written "nan%" and infinities "inf%" and "-inf%", so
// that every text reads back.
std::string percent_to_str(percent_t percent);

// "50", "50%", "  75 %", "1.5e1", "nan": leading blanks skipped, the number
// read as far as it goes and divided by 100; the rest of the text is ignored.
// Empty for an empty text (silently) and for a text that starts with no
// number or holds one beyond the double range (with a logged reason).
std::optional<percent_t> percent_from_str(std::string_view text);

} // namespace tvx
