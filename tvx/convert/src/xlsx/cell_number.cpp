#include "tvx/convert/xlsx/cell_number.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace tvx::xl {

namespace {

bool cell_number_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Exact powers of ten: every one up to 1e22 is a double without rounding.
constexpr double cell_number_powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// "-123.45" and the like: an optional minus, digits, an optional fraction,
// at most 15 digits in all. The digits then form an integer below 2^53 and
// the scale an exact power of ten, so one division rounds correctly, as
// the library conversion does. Anything else is left to it.
std::optional<double> cell_number_plain(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  p += negative ? 1 : 0;
  std::uint64_t digits = 0;
  int count = 0;
  int fraction = 0;
  const char* const first = p;
  for (; p != end && *p >= '0' && *p <= '9'; ++p) {
    digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    ++count;
  }
  if (p == first) {
    return std::nullopt;
  }
  if (p != end && *p == '.') {
    const char* const point = ++p;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
      digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
      ++count;
    }
    fraction = static_cast<int>(p - point);
    if (fraction == 0) {
      return std::nullopt;
    }
  }
  if (p != end || count > 15) {
    return std::nullopt;
  }
  const double magnitude = static_cast<double>(digits) / cell_number_powers[fraction];
  return negative ? -magnitude : magnitude;
}

} // namespace

std::optional<double> cell_number_general(std::string_view text) {
  while (!text.empty() && cell_number_space(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && cell_number_space(text.back())) {
    text.remove_suffix(1);
  }
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

char* cell_number_text(double value, char* out) {
  // Below six digits the fixed form of a whole number is never longer than
  // the scientific one, so the shortest text is the integer's. Negative
  // zero is left to the library ("-0").
  if (char* const end = cell_whole_number_text(value, out)) {
    return end;
  }
  return std::to_chars(out, out + cell_number_text_room, value).ptr;
}

std::optional<double> cell_number(std::string_view text) {
  if (const auto plain = cell_number_plain(text)) {
    return plain;
  }
  return cell_number_general(text);
}

} // namespace tvx::xl
