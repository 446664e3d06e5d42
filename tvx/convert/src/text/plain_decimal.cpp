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
  std::size_t at = negative ? 1 : 0;
  std::uint64_t whole = 0;
  std::size_t digits = 0;
  std::size_t after_point = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    const auto digit = static_cast<unsigned char>(text[at] - '0');
    if (digit < 10) {
      whole = whole * 10 + digit;
      ++digits;
      after_point += point ? 1 : 0;
    } else if (text[at] == '.' && !point && digits != 0) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || digits > most_digits || (point && after_point == 0)) {
    return std::nullopt;
  }
  const double value = static_cast<double>(whole) / powers_of_ten[after_point];
  return negative ? -value : value;
}

} // namespace tvx
