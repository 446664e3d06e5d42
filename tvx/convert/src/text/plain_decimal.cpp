#include "tvx/convert/text/plain_decimal.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tvx {

// The digits as a whole number, which a double holds exactly, divided by the
// power of ten of the digits after the point, which it holds exactly too:
// the one division rounds as reading the text rounds.
std::optional<double> plain_decimal_number(std::string_view text) {
  constexpr std::size_t most_digits = 15;
  static constexpr std::array<double, most_digits + 1> powers_of_ten{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = text.starts_with('-');
  const char* at = text.data() + (negative ? 1 : 0);
  const char* const end = text.data() + text.size();
  std::uint64_t whole = 0;
  // The digits before the point, then those after it, each in a loop of
  // its own: a large file's amounts and percents are read here.
  const auto take_digits = [&whole, &at, end] {
    const char* const first = at;
    for (unsigned digit = 0; at != end && (digit = static_cast<unsigned char>(*at - '0')) < 10; ++at) {
      whole = whole * 10 + digit;
    }
    return static_cast<std::size_t>(at - first);
  };
  const std::size_t leading = take_digits();
  std::size_t after_point = 0;
  if (at != end) {
    // A point after at least one digit, and at least one digit after it.
    if (*at != '.' || leading == 0) {
      return std::nullopt;
    }
    ++at;
    after_point = take_digits();
    if (at != end || after_point == 0) {
      return std::nullopt;
    }
  }
  const std::size_t digits = leading + after_point;
  if (digits == 0 || digits > most_digits) {
    return std::nullopt;
  }
  const double value = static_cast<double>(whole) / powers_of_ten[after_point];
  return negative ? -value : value;
}

} // namespace tvx
