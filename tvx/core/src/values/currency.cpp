/*
 * Does arithmetic, rounding, parsing and formatting for money held as a signed 64-bit count of
 * thousandths of a unit. Products and quotients are computed in double and go through one
 * saturating conversion back to that count. Rounding to hundredths stays in integers, and parsing
 * adds an exact whole part to a fraction rounded to thousandths. The text functions go through
 * double units and differ in sign, symbol, grouping and decimals.
 */
#include "tvx/core/values/currency.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace tvx {

namespace {

constexpr std::int64_t thousandths_per_unit = 1000;
constexpr std::size_t longest_currency_text = 32;

// NaN becomes zero and values out of range stop at the nearest end of the range, because casting
// such a double to an integer is undefined. The cast drops the fraction toward zero: 499.5 gives
// 499 and -499.5 gives -499.
currency_t truncate_to_currency(double thousandths) {
  if (std::isnan(thousandths)) {
    return currency_t{0};
  }
  // 2^63 is exactly representable; every double below it in magnitude fits.
  constexpr double limit = 9223372036854775808.0;
  if (thousandths >= limit) {
    return currency_t{std::numeric_limits<std::int64_t>::max()};
  }
  // Strictly less, because -2^63 itself is the smallest std::int64_t and may go through the cast.
  if (thousandths < -limit) {
    return currency_t{std::numeric_limits<std::int64_t>::min()};
  }
  return currency_t{static_cast<std::int64_t>(thousandths)};
}

double to_units(currency_t amount) {
  return static_cast<double>(amount.value) / static_cast<double>(thousandths_per_unit);
}

// A plain decimal text of a non-negative number ("1234567.89") with "," put
// between every three digits of its whole part ("1,234,567.89").
std::string group_thousands(const std::string& plain) {
  const std::size_t point = plain.find('.');
  const std::size_t whole_digits = point == std::string::npos ? plain.size() : point;
  std::string grouped;
  grouped.reserve(plain.size() + whole_digits / 3);
  for (std::size_t i = 0; i < whole_digits; ++i) {
    // A comma goes before a digit when a multiple of three digits is left, but not before the
    // first. With 7 whole digits that is at i = 1 and i = 4.
    if (i > 0 && (whole_digits - i) % 3 == 0) {
      grouped.push_back(',');
    }
    grouped.push_back(plain[i]);
  }
  grouped.append(plain, whole_digits, std::string::npos);
  return grouped;
}

// The en-US money text: "$" before the grouped number, brackets around a
// negative amount, a fixed number of decimals.
std::string money_text(currency_t amount, int decimals) {
  const double units = to_units(amount);
  // The absolute value is formatted because group_thousands would count a minus sign as a digit.
  const std::string number = group_thousands(fmt::format("{:.{}f}", std::fabs(units), decimals));
  if (amount.value < 0) {
    return fmt::format("(${})", number);
  }
  return fmt::format("${}", number);
}

} // namespace

currency_t operator*(currency_t amount, double factor) {
  return truncate_to_currency(static_cast<double>(amount.value) * factor);
}

currency_t operator*(double factor, currency_t amount) { return amount * factor; }

currency_t operator*(currency_t amount, percent_t percent) { return amount * percent.value; }

// Rounds before the truncating conversion, as a product can land just below a whole thousandth:
// 1.005 * 1000 is 1004.9999999999999 in double, which truncation alone would turn into 1004.
currency_t currency_from_double(double units) {
  return truncate_to_currency(std::round(units * static_cast<double>(thousandths_per_unit)));
}

currency_t round_currency_to_hundredth(currency_t amount) {
  // Integer arithmetic: exact for every amount and free of overflow, since
  // the remainder only ever moves the quotient toward the nearest ten.
  const std::int64_t quotient = amount.value / 10;
  const std::int64_t remainder = amount.value % 10;
  std::int64_t tens = quotient;
  // Division truncates toward zero and the remainder takes the amount's sign, so halves move away
  // from zero: 1235 gives 1240 and -1235 gives -1240.
  if (remainder >= 5) {
    ++tens;
  } else if (remainder <= -5) {
    --tens;
  }
  const std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 10;
  // Near the ends of the range the step above can pass the last multiple of ten that fits; the
  // result then stays at that multiple.
  if (tens > limit) {
    return currency_t{limit * 10};
  }
  if (tens < -limit) {
    return currency_t{-limit * 10};
  }
  return currency_t{tens * 10};
}

// A zero divisor has no check of its own: the infinite quotient saturates, and 0 / 0 gives NaN and
// thus zero.
currency_t operator/(currency_t amount, double divisor) {
  return truncate_to_currency(static_cast<double>(amount.value) / divisor);
}

std::string currency_to_decimal_str(currency_t amount) {
  return fmt::format("{:.2f}", to_units(amount));
}

std::optional<currency_t> currency_from_str(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return std::nullopt;
  }
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  // This bound keeps both fixed buffers below large enough. It counts the trimmed text with its
  // "$" and "," still in place.
  if (text.size() > longest_currency_text) {
    return std::nullopt;
  }

  char buffer[longest_currency_text];
  std::size_t length = 0;
  for (const char c : text) {
    // Symbols go before the sign is looked at, so "-$5" and "$-5" both read as minus five.
    if (c != '$' && c != ',') {
      buffer[length++] = c;
    }
  }
  std::string_view rest(buffer, length);
  if (rest.empty()) {
    return std::nullopt;
  }

  const bool negative = rest.front() == '-';
  if (negative) {
    rest.remove_prefix(1);
    if (rest.empty()) {
      return std::nullopt;
    }
  }

  const std::size_t point = rest.find('.');
  const std::string_view whole_part = rest.substr(0, point);
  const std::string_view fraction_part =
      point == std::string_view::npos ? std::string_view() : rest.substr(point);

  std::int64_t thousandths = 0;
  if (!whole_part.empty()) {
    // Only digits start the whole part: a second sign ("--5") is refused.
    if (whole_part.front() < '0' || whole_part.front() > '9') {
      return std::nullopt;
    }
    std::int64_t whole = 0;
    const auto [end, error] =
        std::from_chars(whole_part.data(), whole_part.data() + whole_part.size(), whole);
    // With a leading digit assured, the error left is a number too large. The second test keeps
    // the multiplication by 1000 from overflowing.
    if (error != std::errc() ||
        whole > std::numeric_limits<std::int64_t>::max() / thousandths_per_unit) {
      return std::nullopt;
    }
    thousandths = whole * thousandths_per_unit;
  }

  if (fraction_part.size() >= 2) {
    // "0" and the fraction ("0.5"), read in fixed notation: an exponent does
    // not take part, so "1.5e3" reads as 1.5 and the fraction stays below one.
    char fraction_text[longest_currency_text + 1];
    fraction_text[0] = '0';
    fraction_part.copy(fraction_text + 1, fraction_part.size());
    double fraction = 0.0;
    const auto [end, error] = std::from_chars(fraction_text, fraction_text + fraction_part.size() + 1,
                                              fraction, std::chars_format::fixed);
    if (error == std::errc()) {
      // Rounding may carry into the whole part: "0.9996" gives 1000 thousandths, a full unit.
      const auto extra = static_cast<std::int64_t>(std::round(fraction * thousandths_per_unit));
      if (thousandths > std::numeric_limits<std::int64_t>::max() - extra) {
        return std::nullopt;
      }
      thousandths += extra;
    }
  }
  // The sum is not negative here, so negating it cannot overflow.
  return currency_t{negative ? -thousandths : thousandths};
}

std::string currency_to_str(currency_t amount) { return money_text(amount, 2); }

std::string currency_to_whole_str(currency_t amount) { return money_text(amount, 0); }

std::string format_currency_locale(currency_t amount) {
  const double units = to_units(amount);
  const std::string number = group_thousands(fmt::format("{:.2f}", std::fabs(units)));
  // A negative amount gets a minus instead of brackets, and no "$" is written: -1234500 gives
  // "-1,234.50".
  return std::signbit(units) ? "-" + number : number;
}

} // namespace tvx
