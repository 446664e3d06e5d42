/*
 * Reads numbers from field text and writes numbers back as text. Parsing rests on std::from_chars,
 * which ignores the locale and skips no leading space. Text that cannot be taken comes back as an
 * empty optional, so a real zero stays distinct from no value. Whole numbers share one writer, and
 * spans are reduced to hours, with a day or longer unit counted at 8 hours a day.
 */
#include "tvx/convert/xer/xer_numbers.hpp"

#include "tvx/core/utilities/ascii_chars.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace tvx::xer {
namespace {

// The whole text must be the number: "12" gives 12, while "12a", " 12", "+12" and a value out of
// range give nothing.
template <typename Integer>
std::optional<Integer> whole_integer(std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  Integer value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

} // namespace

std::optional<double> number_from_str(std::string_view text) {
  // A sign "+" is accepted as the C library accepts it, only before a number.
  if (text.size() > 1 && text.front() == '+' && (is_ascii_digit(text[1]) || text[1] == '.')) {
    text.remove_prefix(1);
  }
  if (text.empty()) {
    return std::nullopt;
  }
  double value = 0.0;
  const char* end = text.data() + text.size();
  // from_chars also reads "inf" and "nan"; the isfinite check turns those away.
  const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (error != std::errc() || stop != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::int32_t> int_from_str(std::string_view text) { return whole_integer<std::int32_t>(text); }

// Takes the number in front and drops the rest: "8.5" gives 8, "h8" nothing.
std::optional<std::int32_t> leading_int_from_str(std::string_view text) {
  std::int32_t value = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) {
    return std::nullopt;
  }
  (void)stop;
  return value;
}

std::optional<std::uint32_t> unsigned_from_str(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  // A digit must follow the one plus allowed: "+7" gives 7, "+-7" nothing.
  if (text.empty() || !is_ascii_digit(text.front())) {
    return std::nullopt;
  }
  return whole_integer<std::uint32_t>(text);
}

// Whole numbers are written for every identifier of an export: by
// std::to_chars rather than a format string.
namespace {
template <typename Integer>
std::string xer_decimal_text(Integer value) {
  // The longest 64-bit values take 20 characters, sign included, so to_chars cannot run out of
  // room and its error is not checked.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}
} // namespace

std::string id_to_str(std::uint64_t id) { return xer_decimal_text(id); }

std::string integer_to_str(std::int64_t value) { return xer_decimal_text(value); }

std::string day_hours_to_str(std::int64_t days) { return xer_decimal_text(days * 8); }

// The reference matters only to weeks, months and years, which become days first. 2 days give
// "16", 90 minutes "1.5".
std::string span_hours_to_str(BaseSpan span, DateTime reference) {
  double hours = 0.0;
  switch (span.unit) {
  case BaseUnit::Seconds:
    hours = span.count / 3600.0;
    break;
  case BaseUnit::Minutes:
    hours = span.count / 60.0;
    break;
  case BaseUnit::Hours:
    return fmt::format("{}", span.count);
  case BaseUnit::Days:
    return day_hours_to_str(span.count);
  case BaseUnit::Weeks:
  case BaseUnit::Months:
  case BaseUnit::Years:
    return day_hours_to_str(convert_span(span, BaseUnit::Days, reference).count);
  }
  if (hours == std::trunc(hours)) {
    return fmt::format("{}", static_cast<std::int64_t>(hours));
  }
  return fmt::format("{}", hours);
}

std::string quantity_to_str(double value) { return fmt::format("{:f}", value); }

std::string money_to_str(std::int64_t thousandths) {
  return fmt::format("{:.2f}", static_cast<double>(thousandths) / 1000.0);
}

// 0.5 gives "50.00", but values within 0.0001 of the ends give a bare "0" or "100".
std::string percent_to_str(double fraction) {
  const double percent = fraction * 100.0;
  if (std::abs(percent - 100.0) < 0.0001) {
    return "100";
  }
  if (std::abs(percent) < 0.0001) {
    return "0";
  }
  return fmt::format("{:.2f}", percent);
}

} // namespace tvx::xer
