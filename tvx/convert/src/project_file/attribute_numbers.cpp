/*
 * Turns attribute text into integers, doubles and flags, accepting a text only when one number
 * fills it from first character to last. A single template does the parsing, and the functions
 * around it differ in how they report failure: the optional-returning ones give an empty result,
 * the throwing ones raise an attribute_conversion_error that quotes the text.
 */
#include "tvx/convert/project_file/attribute_numbers.hpp"

#include "tvx/convert/text/plain_decimal.hpp"

#include <charconv>
#include <cmath>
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
  // from_chars stops at the first character it can't use, so the end check turns away "12x", and
  // "3.0" as an integer. A value out of range sets ec: 2147483648 is refused as an int32 but read
  // as an int64.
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
  // from_chars reads "inf" and "nan" as doubles, so they have to be filtered out here.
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

// Skips the finite check of double_from_text, so infinities and NaN reach the caller.
double double_or_special_or_throw(std::string_view text) {
  if (auto value = whole_text_number<double>(text)) {
    return *value;
  }
  refuse(text, "decimal number");
}

// "2" and "-1" count as true; a word such as "true" is no number and throws.
bool whole_number_flag_or_throw(std::string_view text) { return int32_or_throw(text) != 0; }

} // namespace tvx
