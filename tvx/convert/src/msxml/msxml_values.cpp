/*
 * Converts the text of XML element values into integers, amounts, dates and durations, and
 * converts them back into text. A parser that fails leaves its output argument untouched, and the
 * two read functions also tell malformed text from a value out of range. Amounts are 64-bit counts
 * of ten-thousandths; dates and durations are counts of seconds. The append functions add to the
 * caller's string and the format functions wrap them in a new one. For a date or time of day with
 * nothing to show they add no characters, which the writer takes as a sign to drop the element.
 */
#include "tvx/convert/msxml/msxml_values.hpp"

#include "tvx/convert/mpx/mpx_values.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace mpp {
namespace {

bool msxml_is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool msxml_is_digit(char c) { return c >= '0' && c <= '9'; }

// Like scanf's %Nd: white space, a sign, then 1 to `width` digits.
bool msxml_scan_int(std::string_view text, std::size_t& at, std::size_t width, std::int64_t& value) {
  // White space does not count towards `width`. `at` moves on even when the scan then fails, so a
  // caller cannot retry from the same position.
  while (at < text.size() && msxml_is_space(text[at])) {
    ++at;
  }
  bool negative = false;
  std::size_t used = 0;
  // The sign uses up one place of `width`: with width 2, "-5" is read whole, while "-12" gives -1
  // and leaves the "2" behind. With width 1 a sign is not taken at all.
  if (at < text.size() && (text[at] == '+' || text[at] == '-') && width > 1) {
    negative = text[at] == '-';
    ++at;
    ++used;
  }
  std::int64_t number = 0;
  std::size_t digits = 0;
  while (at < text.size() && msxml_is_digit(text[at]) && used < width) {
    // Digits past the cap are still consumed but no longer added, which keeps the product within
    // 64 bits. At width 12, the widest used here, the largest number is 999999999999, below 2^40,
    // so no digit is lost.
    if (number < (std::int64_t{1} << 40)) {
      number = number * 10 + (text[at] - '0');
    }
    ++at;
    ++used;
    ++digits;
  }
  if (digits == 0) {
    return false;
  }
  value = negative ? -number : number;
  return true;
}

bool msxml_literal(std::string_view text, std::size_t& at, char c) {
  if (at < text.size() && text[at] == c) {
    ++at;
    return true;
  }
  return false;
}

} // namespace

bool parse_msxml_integer(std::string_view text, std::int32_t& value) {
  std::size_t at = 0;
  while (at < text.size() && msxml_is_space(text[at])) {
    ++at;
  }
  // Blank text counts as 0 and succeeds, whereas a sign with nothing after it fails below.
  if (at == text.size()) {
    value = 0;
    return true;
  }
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') {
    negative = text[at] == '-';
    ++at;
  }
  if (at == text.size()) {
    return false;
  }
  std::int64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    if (!msxml_is_digit(text[at])) {
      return false;
    }
    // Growth stops once the number is beyond 32 bits, so a long run of digits cannot overflow.
    // "99999999999" stops at 9999999999 and is clamped to 2147483647. The remaining characters are
    // still checked to be digits.
    if (magnitude <= std::int64_t{1} << 32) {
      magnitude = magnitude * 10 + (text[at] - '0');
    }
  }
  const std::int64_t result = negative ? -magnitude : magnitude;
  value = static_cast<std::int32_t>(std::clamp<std::int64_t>(result, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
  return true;
}

bool parse_msxml_boolean(std::string_view text, bool& value) {
  // Sized for "false", the longest accepted word, plus one spare place. Longer text is refused
  // before the copy, so the loop stays inside the array. White space is not trimmed, so " true"
  // fails.
  std::array<char, 6> lower{};
  if (text.size() > lower.size() - 1) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  const std::string_view word(lower.data(), text.size());
  if (word == "true" || word == "yes" || word == "1") {
    value = true;
    return true;
  }
  if (word == "false" || word == "no" || word == "0") {
    value = false;
    return true;
  }
  return false;
}

// Blank text gives 0. White space and a leading plus are removed by hand because std::from_chars
// accepts neither.
bool parse_msxml_number(std::string_view text, double& value) {
  while (!text.empty() && msxml_is_space(text.front())) {
    text.remove_prefix(1);
  }
  if (text.empty()) {
    value = 0;
    return true;
  }
  if (text.front() == '+') {
    text.remove_prefix(1);
  }
  // Keeps the words from_chars would read as numbers, such as "inf" and "nan", from getting
  // through. "-inf" passes this test and is stopped by the isfinite check below.
  if (text.empty() || !(msxml_is_digit(text.front()) || text.front() == '.' || text.front() == '-')) {
    return false;
  }
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number has to reach the end of the text, so "12 " and "12abc" both fail.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
    return false;
  }
  value = number;
  return true;
}

// Works on integers throughout, so no rounding of binary fractions enters an amount. "12.34567"
// becomes 120000 + 3000 + 400 + 50 + 6 = 123456: digits after the fourth decimal are dropped, not
// rounded, though they must still be digits. Empty text gives 0.
bool parse_msxml_currency(std::string_view text, currency& value) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  std::int64_t units = 0;
  std::size_t at = 0;
  for (; at < text.size() && msxml_is_digit(text[at]); ++at) {
    if (units > std::numeric_limits<std::int64_t>::max() / 100000) {
      return false;
    }
    units = units * 10 + (text[at] - '0');
  }
  std::int64_t result = units * 10000;
  if (at < text.size()) {
    if (text[at] != '.') {
      return false;
    }
    ++at;
    // The first decimal is worth 1000 ten-thousandths, and each later one a tenth of the one
    // before.
    std::int64_t scale = 1000;
    for (std::size_t digit = 0; at < text.size(); ++at, ++digit) {
      if (!msxml_is_digit(text[at])) {
        return false;
      }
      if (digit < 4) {
        result += (text[at] - '0') * scale;
        scale /= 10;
      }
    }
  }
  value = negative ? -result : result;
  return true;
}

// Takes "08:30:00" to 8 * 3600 + 30 * 60 = 30600 seconds. All three numbers are required; text
// after the seconds is not looked at.
bool parse_msxml_time(std::string_view text, duration& value) {
  std::size_t at = 0;
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  std::int64_t seconds = 0;
  if (!msxml_scan_int(text, at, 2, hours) || !msxml_literal(text, at, ':') || !msxml_scan_int(text, at, 2, minutes) ||
      !msxml_literal(text, at, ':') || !msxml_scan_int(text, at, 2, seconds)) {
    return false;
  }
  value = duration{false, hours * 3600 + minutes * 60 + seconds, false};
  return true;
}

msxml_read read_msxml_date_time(std::string_view text, date& value) {
  std::size_t at = 0;
  std::array<std::int64_t, 6> parts{};
  // separators[i - 1] stands before part i, so the year has none. The year may take four
  // characters and the other parts two.
  constexpr std::array<char, 5> separators{'-', '-', 'T', ':', ':'};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0 && !msxml_literal(text, at, separators[i - 1])) {
      return msxml_read::malformed;
    }
    if (!msxml_scan_int(text, at, i == 0 ? 4 : 2, parts[i])) {
      return msxml_read::malformed;
    }
  }
  const auto [year, month, day, hour, minute, second] = parts;
  // A day exists when it falls before the first of the next month, so February 30 fails without a
  // table of month lengths. For December the call passes month 13, which mpx_days_from_civil has
  // to carry into the next January. The month is tested first to keep other values away from that
  // function.
  const bool dayExists = month >= 1 && month <= 12 && day >= 1 &&
                         mpx_days_from_civil(year, month, day) < mpx_days_from_civil(year, month + 1, 1);
  // Hour 24 is accepted only as 24:00:00. It adds 86400 seconds and so gives midnight at the start
  // of the next day.
  const bool timeExists = hour >= 0 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
                          (hour < 24 || (hour == 24 && minute == 0 && second == 0));
  if (year < 1900 || !dayExists || !timeExists) {
    return msxml_read::out_of_range;
  }
  value = mpx_days_from_civil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  return msxml_read::value;
}

// "PT8H30M0S" gives 30600 seconds. The hours, minutes and seconds must all be present, so "PT8H"
// is malformed. The limits apply to the total, not to the single numbers.
msxml_read read_msxml_duration(std::string_view text, duration& value) {
  std::size_t at = 0;
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  std::int64_t seconds = 0;
  // As scanf matches it: the literal letters and three numbers; what
  // follows the seconds (a fraction, "S") is not needed.
  while (at < text.size() && msxml_is_space(text[at])) {
    ++at;
  }
  if (!msxml_literal(text, at, 'P') || !msxml_literal(text, at, 'T') || !msxml_scan_int(text, at, 12, hours) ||
      !msxml_literal(text, at, 'H') || !msxml_scan_int(text, at, 12, minutes) || !msxml_literal(text, at, 'M') ||
      !msxml_scan_int(text, at, 12, seconds)) {
    return msxml_read::malformed;
  }
  const std::int64_t total = hours * 3600 + minutes * 60 + seconds;
  if (total < 0 || total > longest_duration_seconds) {
    return msxml_read::out_of_range;
  }
  value = duration{false, total, false};
  return msxml_read::value;
}

namespace {

// One pair of the table below, which is searched in both directions.
struct msxml_format_unit {
  std::int32_t format;
  units_code units;
};
// The DurationFormat values and their unit codes.
constexpr std::array<msxml_format_unit, 26> msxml_format_units{{
    {3, 0},   {4, 32},  {5, 1},   {6, 33},  {7, 2},   {8, 34},  {9, 3},   {10, 35}, {11, 4},
    {12, 36}, {19, 6},  {20, 38}, {21, 7},  {35, 16}, {36, 48}, {37, 17}, {38, 49}, {39, 18},
    {40, 50}, {41, 19}, {42, 51}, {43, 20}, {44, 52}, {51, 22}, {52, 54}, {53, 7},
}};

} // namespace

// Formats above 53 fall back to units 2, the units of format 7. A format up to 53 that is not in
// the table gives -1.
units_code msxml_duration_units(std::int32_t format) {
  if (format > 53) {
    return 2;
  }
  for (const auto& entry : msxml_format_units) {
    if (entry.format == format) {
      return entry.units;
    }
  }
  return -1;
}

// Units 7 belong to both format 21 and format 53, so format 53 comes back as 21. Unknown units, -1
// included, give format 7.
std::int32_t msxml_duration_format(units_code units) {
  if (units == 7) {
    return 21;
  }
  for (const auto& entry : msxml_format_units) {
    if (entry.units == units) {
      return entry.format;
    }
  }
  return 7;
}

namespace {

// Appends the number with at least `width` digits, zero-padded.
void msxml_append_padded(std::string& out, std::uint64_t value, int width) {
  // A 64-bit number has at most 20 digits, so the conversion always fits and its error can be
  // ignored.
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  (void)error;
  for (auto length = static_cast<int>(end - digits); length < width; ++length) {
    out.push_back('0');
  }
  out.append(digits, end);
}

} // namespace

// Appends nothing for zero, for a negative date or for one past the year 9999, whose year would
// need a fifth digit.
void append_msxml_date_time(std::string& out, date value) {
  constexpr std::int64_t last_second = std::int64_t{2932896} * 86400 + 86399; // 9999-12-31T23:59:59
  if (value <= 0 || value > last_second) {
    return;
  }
  const mpx_civil_date civil = mpx_civil_from_days(value / 86400);
  const auto seconds = static_cast<std::uint64_t>(value % 86400);
  msxml_append_padded(out, static_cast<std::uint64_t>(civil.year), 4);
  out.push_back('-');
  msxml_append_padded(out, static_cast<std::uint64_t>(civil.month), 2);
  out.push_back('-');
  msxml_append_padded(out, static_cast<std::uint64_t>(civil.day), 2);
  out.push_back('T');
  msxml_append_padded(out, seconds / 3600, 2);
  out.push_back(':');
  msxml_append_padded(out, seconds / 60 % 60, 2);
  out.push_back(':');
  msxml_append_padded(out, seconds % 60, 2);
}

// Hours are not wrapped at a day, so 86400 seconds give "24:00:00". Zero or less appends nothing.
void append_msxml_time(std::string& out, const duration& value) {
  if (value.seconds <= 0) {
    return;
  }
  const auto seconds = static_cast<std::uint64_t>(value.seconds);
  msxml_append_padded(out, seconds / 3600, 2);
  out.push_back(':');
  msxml_append_padded(out, seconds / 60 % 60, 2);
  out.push_back(':');
  msxml_append_padded(out, seconds % 60, 2);
}

// Writes the magnitude without a sign: 5430 seconds give "PT1H30M30S". Zero is written too, as
// "PT0H0M0S". The negation is done unsigned because the lowest 64-bit value has no positive
// counterpart.
void append_msxml_duration(std::string& out, const duration& value) {
  const std::uint64_t magnitude = value.seconds < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value.seconds)
                                                    : static_cast<std::uint64_t>(value.seconds);
  out += "PT";
  msxml_append_padded(out, magnitude / 3600, 1);
  out.push_back('H');
  msxml_append_padded(out, magnitude % 3600 / 60, 1);
  out.push_back('M');
  msxml_append_padded(out, magnitude % 60, 1);
  out.push_back('S');
}

// -12345 gives "-1.2345" and 50 gives "0.0050"; the fraction is padded to four digits, or its
// places would shift. The sign is taken from the value, since the whole part of -5000 is 0 and
// could not carry it.
void append_msxml_currency(std::string& out, currency value) {
  const std::uint64_t magnitude =
      value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  if (value < 0) {
    out.push_back('-');
  }
  msxml_append_padded(out, magnitude / 10000, 1);
  out.push_back('.');
  msxml_append_padded(out, magnitude % 10000, 4);
}

std::string format_msxml_date_time(date value) {
  std::string text;
  append_msxml_date_time(text, value);
  return text;
}

std::string format_msxml_time(const duration& value) {
  std::string text;
  append_msxml_time(text, value);
  return text;
}

std::string format_msxml_duration(const duration& value) {
  std::string text;
  append_msxml_duration(text, value);
  return text;
}

std::string format_msxml_currency(currency value) {
  std::string text;
  append_msxml_currency(text, value);
  return text;
}

// The reverse of msxml_rate_format in the writer: only format 7 changes its number, to unit 6.
// Formats not listed become 2.
rate_unit_code msxml_rate_unit(std::int32_t format) {
  switch (format) {
  case 1:
  case 3:
  case 4:
  case 5:
    return format;
  case 7:
    return 6;
  default:
    return 2;
  }
}

} // namespace mpp
