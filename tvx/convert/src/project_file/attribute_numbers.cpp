#include "tvx/convert/project_file/attribute_numbers.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <type_traits>

namespace tvx {
namespace {

// from_chars refuses a leading "+"; a sign after it is still refused.
std::string_view without_plus(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
    text.remove_prefix(1);
  }
  return text;
}

// The value of a plain decimal text, "-123.45" (a sign, digits, a point
// and digits), of at most fifteen digits: the digits as a whole number,
// which a double holds exactly, divided by the power of ten of the digits
// after the point, which it holds exactly too. The one division rounds as
// reading the text rounds. None for any other text. Project files hold
// hundreds of thousands of costs of this form.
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

template <class Number>
std::optional<Number> whole_text_number(std::string_view text) {
  text = without_plus(text);
  if constexpr (std::is_same_v<Number, double>) {
    if (const auto plain = plain_decimal_number(text)) {
      return plain;
    }
  }
  Number value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

[[noreturn]] void refuse(std::string_view text, const char* kind) {
  throw attribute_conversion_error("Bad " + std::string(kind) + " in project file: \"" + std::string(text) + "\"");
}

} // namespace

std::optional<std::int32_t> int32_from_text(std::string_view text) { return whole_text_number<std::int32_t>(text); }

std::int32_t int32_or_throw(std::string_view text) {
  if (auto value = int32_from_text(text)) {
    return *value;
  }
  refuse(text, "whole number");
}

std::optional<std::int64_t> int64_from_text(std::string_view text) { return whole_text_number<std::int64_t>(text); }

std::int64_t int64_or_throw(std::string_view text) {
  if (auto value = int64_from_text(text)) {
    return *value;
  }
  refuse(text, "whole number");
}

std::optional<double> double_from_text(std::string_view text) {
  auto value = whole_text_number<double>(text);
  if (value && !std::isfinite(*value)) {
    return std::nullopt;
  }
  return value;
}

double double_or_throw(std::string_view text) {
  if (auto value = double_from_text(text)) {
    return *value;
  }
  refuse(text, "decimal number");
}

double double_or_special_or_throw(std::string_view text) {
  if (auto value = whole_text_number<double>(text)) {
    return *value;
  }
  refuse(text, "decimal number");
}

bool whole_number_flag_or_throw(std::string_view text) { return int32_or_throw(text) != 0; }

} // namespace tvx
