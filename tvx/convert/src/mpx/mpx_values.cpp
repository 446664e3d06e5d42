/*
 * Turns the text of single MPX fields into numbers, dates, durations, amounts and codes, and holds
 * the calendar arithmetic and constraint words that the MPX writer uses as well. Fixed words and
 * language-dependent unit letters come from one table, whose rows are searched together, so no
 * parser is told a file's language. Number-like fields share one scanner that reports how much
 * text it used, and its caller decides what may follow. Separators, day lengths and currency
 * layout come in as arguments. What passes from call to call is the caller's window for two-digit
 * years, so the order in which dates are read matters.
 */
#include "tvx/convert/mpx/mpx_values.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace mpp {
namespace {

bool mpx_is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view mpx_trim_blanks(std::string_view text) {
  while (!text.empty() && mpx_is_blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && mpx_is_blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// Changes ASCII letters alone and ignores the locale, so the bytes of an umlaut pass through:
// "HOCH" matches "hoch", but "AM HÖCHSTEN" does not match "am höchsten".
char mpx_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The same bytes apart from the letter case of ASCII letters.
bool mpx_equal_lower(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (mpx_lower(text[i]) != mpx_lower(word[i])) {
      return false;
    }
  }
  return true;
}

bool mpx_is_digit(char c) { return c >= '0' && c <= '9'; }

// A number at the start of `text` (optional sign, digits, decimal separator,
// exponent); `used` gets its length. Only finite values.
bool mpx_leading_number(std::string_view text, char decimal, double& value, std::size_t& used) {
  // The number is rebuilt in the form std::from_chars takes: a dot for the decimal separator and
  // no leading plus, which it would refuse. With ',' as the separator, "+3,5" becomes "3.5".
  std::string copy;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') {
      copy.push_back('-');
    }
    ++i;
  }
  bool digits = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (mpx_is_digit(c)) {
      digits = true;
      copy.push_back(c);
    } else if (c == '.' || c == decimal) {
      copy.push_back('.');
    } else if ((c == 'e' || c == 'E') && digits && i + 1 < text.size() &&
               (mpx_is_digit(text[i + 1]) ||
                ((text[i + 1] == '+' || text[i + 1] == '-') && i + 2 < text.size() && mpx_is_digit(text[i + 2])))) {
      // An 'e' is an exponent when a digit follows, with or without a sign between; otherwise the
      // scan stops before it. So "5e2" gives 500, while "5ed" gives 5 and leaves "ed", the elapsed
      // mark and the unit, to parse_mpx_duration.
      copy.push_back('e');
      ++i;
      // The sign or first digit is copied here because a sign met by the loop itself would end the
      // scan.
      copy.push_back(text[i]);
    } else {
      break;
    }
  }
  if (!digits) {
    return false;
  }
  // The loop lets repeated separators and exponents through; requiring the whole copy to be used
  // refuses them, as in "1.2.3". `value` may have been written by then, so it counts only after a
  // true result.
  const auto [end, error] = std::from_chars(copy.data(), copy.data() + copy.size(), value);
  if (error != std::errc() || end != copy.data() + copy.size() || !std::isfinite(value)) {
    return false;
  }
  used = i;
  return true;
}

// Only the first byte of the separator is used; an empty separator means a dot.
char mpx_decimal(const mpx_value_settings& settings) {
  return settings.currency.decimal_separator.empty() ? '.' : settings.currency.decimal_separator.front();
}

std::int64_t mpx_round_seconds(double seconds) {
  // Halves go away from zero. The limit stays below the largest int64 (about 9.22e18) because
  // converting a double outside the range is undefined; an infinite product ends at the limit too.
  const double rounded = std::round(seconds);
  constexpr double limit = 9.0e18;
  if (rounded > limit) {
    return static_cast<std::int64_t>(limit);
  }
  if (rounded < -limit) {
    return -static_cast<std::int64_t>(limit);
  }
  return static_cast<std::int64_t>(rounded);
}

// 1 to 12 for an English month name or its first three letters, else 0.
std::int64_t mpx_month_number(std::string_view word) {
  static constexpr std::array<std::string_view, 12> months{"january", "february", "march",     "april",
                                                           "may",     "june",     "july",      "august",
                                                           "september", "october", "november", "december"};
  for (std::size_t m = 0; m < months.size(); ++m) {
    if (mpx_equal_lower(word, months[m]) || (word.size() == 3 && mpx_equal_lower(word, months[m].substr(0, 3)))) {
      return static_cast<std::int64_t>(m + 1);
    }
  }
  return 0;
}

struct mpx_priority_word {
  std::string_view word;
  std::int32_t value;
};

// The words of one language of MPX files: Microsoft Project writes them in
// the language of its user interface. Each is read in any letter case;
// the languages share no word that means different things, so a file's
// words are looked up in all of them.
struct mpx_language {
  std::string_view no_date;
  std::string_view yes;
  std::string_view no;
  // The mark of an elapsed duration before its unit, the unit of days and
  // the rate unit of years.
  char elapsed;
  // These letters are compared exactly, unlike the words, so "3D" is refused. An elapsed mark must
  // differ from the unit letters, because parse_mpx_duration takes the mark off before it looks at
  // the unit.
  char day_unit;
  char year_unit;
  // By link code: finish-to-finish, finish-to-start, start-to-finish,
  // start-to-start.
  std::array<std::string_view, 4> link_types;
  // The index is the constraint code, so the entries must keep their places in each row;
  // mpx_constraint_text goes from code to word by the same index.
  std::array<std::string_view, 8> constraints;
  // Start, end, prorated.
  std::array<std::string_view, 3> accruals;
  // The first match wins. An entry left out would be an empty word with the value 0 and would
  // match empty text; the repeated "mittel" fills the sixth place.
  std::array<mpx_priority_word, 6> priorities;
};

// The first row also supplies the words that mpx_constraint_text returns, so moving it would
// change the language of written files.
constexpr std::array<mpx_language, 2> mpx_languages{{
    {"NA",
     "yes",
     "no",
     'e',
     'd',
     'y',
     {"FF", "FS", "SF", "SS"},
     {"As soon as possible", "As late as possible", "Finish no earlier than", "finish no later than",
      "must start on", "must finish on", "start no earlier than", "start no later than"},
     {"Start", "End", "Prorated"},
     {{{"highest", 900}, {"high", 750}, {"normal", 500}, {"medium", 500}, {"low", 250}, {"lowest", 100}}}},
    {"NV",
     "ja",
     "nein",
     'f',
     't',
     'j',
     {"EE", "EA", "AE", "AA"},
     {"So früh wie möglich", "So spät wie möglich", "Ende nicht früher als", "Ende nicht später als",
      "Muss anfangen am", "Muss enden am", "Anfang nicht früher als", "Anfang nicht später als"},
     {"Anfang", "Ende", "Anteilig"},
     {{{"am höchsten", 900}, {"hoch", 750}, {"mittel", 500}, {"mittel", 500}, {"niedrig", 250},
       {"am niedrigsten", 100}}}},
}};

// The code of a word in the table of each language; -1 for none.
template <std::size_t N>
std::int32_t mpx_word_code(std::string_view text, std::array<std::string_view, N> mpx_language::*words) {
  // The member pointer selects the table, and its length N follows from it. "EA" is found in the
  // second row at index 1, the same code as "FS" in the first.
  for (const mpx_language& language : mpx_languages) {
    const auto& list = language.*words;
    for (std::size_t code = 0; code < N; ++code) {
      if (mpx_equal_lower(text, list[code])) {
        return static_cast<std::int32_t>(code);
      }
    }
  }
  return -1;
}

bool mpx_is_word(std::string_view text, std::string_view mpx_language::*word) {
  return std::any_of(mpx_languages.begin(), mpx_languages.end(),
                     [&](const mpx_language& language) { return mpx_equal_lower(text, language.*word); });
}

} // namespace

// The codes are those the writer turns back into letters in dependencies(): 0 FF, 1 FS, 2 SF, 3
// SS. Other text gives -1.
std::int32_t parse_mpx_link_type(std::string_view text) { return mpx_word_code(text, &mpx_language::link_types); }

std::int64_t mpx_days_from_civil(std::int64_t year, std::int64_t month, std::int64_t day) {
  // Months roll over into years first, then days are added.
  std::int64_t m0 = month - 1;
  // Years are rounded down for months below 1 as well: month 14 of 2003 becomes February 2004, and
  // month 0 of 2003 becomes December 2002.
  year += m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
  m0 -= (m0 >= 0 ? m0 / 12 : -((11 - m0) / 12)) * 12;
  const std::int64_t m = m0 + 1;
  // Years are counted from 1 March, which puts the leap day at the end of a year; January and
  // February belong to the year before.
  const std::int64_t y = m <= 2 ? year - 1 : year;
  // 400 years have 146097 days, and 719468 days lie between 1 March of year 0 and 1970-01-01. For
  // 1970-01-01 itself y is 1969, era 4, yoe 369, doy 306 and doe 135080, so the result is 584388 +
  // 135080 - 719468 = 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Days from 1 March to the first of the month: 0 for March, 31 for April, 61 for May.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The day is added last and is not bounded, so a day past the end of its month runs on into the
  // next.
  return era * 146097 + doe - 719468 + (day - 1);
}

// The inverse of mpx_days_from_civil, with the same years from March. Day 0 gives doe 135080, yoe
// 369, doy 306 and mp 10, hence 1970-01-01.
mpx_civil_date mpx_civil_from_days(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Leap days are taken out before the division by 365. The last term matters on the final day of
  // the 400 years, a leap day: without it 146096 would give year 400 instead of 399.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Seconds in one unit. Days and weeks follow the file's settings, a month is four such weeks, and
// an unknown code counts as seconds. The writer divides by the result, which is zero if the file's
// day or week is.
double mpx_unit_seconds(units_code units, const project_defaults& defaults) {
  const double day = static_cast<double>(defaults.seconds_per_day.seconds);
  const double week = static_cast<double>(defaults.seconds_per_week.seconds);
  switch (units) {
  case 0:
    return 60;
  case 1:
    return 3600;
  case 2:
    return day;
  case 3:
    return week;
  case 4:
    return 4 * week;
  default:
    return 1;
  }
}

// Leading blanks are accepted and trailing ones are not: " 5" reads, "5 " fails. A number outside
// the int32 range is clamped, not refused.
bool parse_mpx_integer(std::string_view text, std::int32_t& value) {
  while (!text.empty() && mpx_is_blank(text.front())) {
    text.remove_prefix(1);
  }
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) {
    return false;
  }
  std::int64_t magnitude = 0;
  for (const char c : text) {
    if (!mpx_is_digit(c)) {
      return false;
    }
    // Digits stop counting once the value is past 2^32, which keeps it from overflowing, yet later
    // characters are still checked: "99999999999" gives 2147483647 and "99999999999x" fails.
    if (magnitude <= std::int64_t{1} << 32) {
      magnitude = magnitude * 10 + (c - '0');
    }
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
  value = static_cast<std::int32_t>(signedValue < low ? low : (signedValue > high ? high : signedValue));
  return true;
}

// The number must fill the text, blanks included. `value` can change even when the result is
// false, as it does for "12x".
bool parse_mpx_number(std::string_view text, const mpx_value_settings& settings, double& value) {
  std::size_t used = 0;
  return mpx_leading_number(text, mpx_decimal(settings), value, used) && used == text.size();
}

bool parse_mpx_boolean(std::string_view text, bool& value) {
  if (mpx_equal_lower(text, "true") || mpx_is_word(text, &mpx_language::yes) || text == "1") {
    value = true;
    return true;
  }
  if (mpx_equal_lower(text, "false") || mpx_is_word(text, &mpx_language::no) || text == "0") {
    value = false;
    return true;
  }
  return false;
}

// Amounts are counted in ten-thousandths. With "$" in front, "-$12.50" gives 12 * 10000 + 5 * 1000
// = 125000, then -125000. `value` is written on success only.
bool parse_mpx_currency(std::string_view text, const currency_information& currency, mpp::currency& value) {
  // A minus may also stand before the symbol ("-$12.50").
  const bool minusFirst = !text.empty() && text.front() == '-';
  if (minusFirst) {
    text.remove_prefix(1);
  }
  const std::string_view symbol = currency.symbol;
  // A symbol behind the amount must be there in full. One in front may be missing or cut short, so
  // "12.50" reads as well as "$12.50".
  if (currency.symbol_position == 0 || currency.symbol_position == 2) {
    if (text.size() < symbol.size() || text.substr(text.size() - symbol.size()) != symbol) {
      return false;
    }
    text.remove_suffix(symbol.size());
    while (!text.empty() && mpx_is_blank(text.back())) {
      text.remove_suffix(1);
    }
  } else {
    std::size_t matched = 0;
    while (matched < symbol.size() && matched < text.size() && text[matched] == symbol[matched]) {
      ++matched;
    }
    text.remove_prefix(matched);
    while (!text.empty() && mpx_is_blank(text.front())) {
      text.remove_prefix(1);
    }
  }
  // Thousands separators are removed after the symbol, which may contain the same character, as
  // "kr." does where the separator is a dot.
  std::string amount(text);
  // An empty separator would be found again at the same place, and the loop would not end.
  if (!currency.thousands_separator.empty()) {
    const std::string& separator = currency.thousands_separator;
    for (std::size_t at = amount.find(separator); at != std::string::npos; at = amount.find(separator, at)) {
      amount.erase(at, separator.size());
    }
  }
  std::string_view rest = amount;
  // One minus is taken, either before a leading symbol or after it, where the writer puts it
  // ("$-12.50"). A second one fails the digit check.
  bool negative = minusFirst;
  if (!negative && !rest.empty() && rest.front() == '-') {
    negative = true;
    rest.remove_prefix(1);
  }
  std::string_view whole = rest;
  std::string_view fraction;
  const std::string_view decimal = currency.decimal_separator;
  if (!decimal.empty()) {
    const std::size_t at = rest.find(decimal);
    if (at != std::string_view::npos) {
      whole = rest.substr(0, at);
      fraction = rest.substr(at + decimal.size());
    }
  }
  std::int64_t units = 0;
  for (const char c : whole) {
    if (!mpx_is_digit(c)) {
      return false;
    }
    if (units > std::numeric_limits<std::int64_t>::max() / 100000) {
      return false;
    }
    units = units * 10 + (c - '0');
  }
  std::int64_t result = units * 10000;
  // The decimals weigh 1000, 100, 10 and 1, so ".5" adds 5000. Digits past the fourth are cut, not
  // rounded.
  std::int64_t scale = 1000;
  for (std::size_t i = 0; i < fraction.size() && i < 4; ++i, scale /= 10) {
    if (!mpx_is_digit(fraction[i])) {
      return false;
    }
    result += (fraction[i] - '0') * scale;
  }
  value = negative ? -result : result;
  return true;
}

// The amount and the default unit are stored before the unit letter is examined, so both may have
// changed when an unknown letter gives false.
bool parse_mpx_rate(std::string_view text, const currency_information& currency, mpp::currency& amount,
                    rate_unit_code& unit) {
  // The unit follows the last slash: a currency symbol may hold one ("S/").
  const std::size_t slash = text.rfind('/');
  if (!parse_mpx_currency(text.substr(0, slash), currency, amount)) {
    return false;
  }
  // 2 is the hourly rate, used when there is no slash or nothing behind it.
  unit = 2;
  if (slash == std::string_view::npos || slash + 1 >= text.size()) {
    return true;
  }
  // One letter decides, so "/h" and "/hour" are the same. Codes 2 to 6 run hour, day, week, month,
  // year, the order of the letters in the writer's rateText.
  switch (text[slash + 1]) {
  case 'h':
    unit = 2;
    return true;
  case 'd':
    unit = 3;
    return true;
  case 'w':
    unit = 4;
    return true;
  case 'm':
    unit = 5;
    return true;
  default:
    for (const mpx_language& language : mpx_languages) {
      if (text[slash + 1] == language.day_unit) {
        unit = 3;
        return true;
      }
      if (text[slash + 1] == language.year_unit) {
        unit = 6;
        return true;
      }
    }
    return false;
  }
}

// Reads a number, an optional elapsed mark and an optional unit. With an 8-hour day "3d" is 3 *
// 28800 = 86400 seconds, while "3ed" is 3 * 86400 = 259200.
bool parse_mpx_duration(std::string_view text, const mpx_value_settings& settings, units_code default_units,
                        duration& value) {
  double number = 0;
  std::size_t used = 0;
  if (!mpx_leading_number(text, mpx_decimal(settings), number, used)) {
    return false;
  }
  text.remove_prefix(used);
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  bool elapsed = false;
  if (!text.empty() && std::any_of(mpx_languages.begin(), mpx_languages.end(), [&](const mpx_language& language) {
        return text.front() == language.elapsed;
      })) {
    elapsed = true;
    text.remove_prefix(1);
  }
  // Elapsed time runs round the clock: an elapsed day is 24 hours, a week
  // 7 such days, a month 30; working units follow the file's day and week.
  constexpr double elapsed_day = 24 * 3600;
  const double day = elapsed ? elapsed_day : static_cast<double>(settings.defaults.seconds_per_day.seconds);
  const double week = elapsed ? 7 * elapsed_day : static_cast<double>(settings.defaults.seconds_per_week.seconds);
  const double month = elapsed ? 30 * elapsed_day : 4 * week;
  double factor = 1;
  // A bare number takes the caller's unit; the writer's durations, which carry no unit letter,
  // rely on this.
  if (text.empty()) {
    factor = mpx_unit_seconds(default_units, settings.defaults);
  } else {
    switch (text.front()) {
    case 'm':
      // "mo" is a month, and 'm' followed by anything else is a minute. What comes after the
      // deciding letters is not read, so "2 days" equals "2d".
      factor = text.size() > 1 && text[1] == 'o' ? month : 60;
      break;
    case 'h':
      factor = 3600;
      break;
    case 'w':
      factor = week;
      break;
    default:
      if (!std::any_of(mpx_languages.begin(), mpx_languages.end(),
                       [&](const mpx_language& language) { return text.front() == language.day_unit; })) {
        return false;
      }
      factor = day;
      break;
    }
  }
  value = duration{elapsed, mpx_round_seconds(number * factor), false};
  return true;
}

// The result is a fraction: "50%" and "0.5" both give 0.5, since a number without the sign is
// taken as it stands. The writer uses the form without the sign.
bool parse_mpx_percentage(std::string_view text, const mpx_value_settings& settings, double& value) {
  double number = 0;
  std::size_t used = 0;
  if (!mpx_leading_number(text, mpx_decimal(settings), number, used)) {
    return false;
  }
  text.remove_prefix(used);
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  if (text.empty()) {
    value = number;
    return true;
  }
  if (text.front() == '%') {
    value = number / 100;
    return true;
  }
  return false;
}

// Gives seconds since midnight: "5:00 PM" is 17 * 3600 = 61200. Anything left after the minutes
// must equal the file's AM or PM text exactly, so a seconds part is refused.
bool parse_mpx_time(std::string_view text, const date_time_information& dateTime, duration& value) {
  std::size_t i = 0;
  std::int64_t hours = 0;
  std::size_t digits = 0;
  for (; i < text.size() && mpx_is_digit(text[i]) && digits < 4; ++i, ++digits) {
    hours = hours * 10 + (text[i] - '0');
  }
  if (digits == 0) {
    return false;
  }
  const std::string_view separator = dateTime.time_separator.empty() ? std::string_view(":") : dateTime.time_separator;
  if (text.substr(i, separator.size()) != separator) {
    return false;
  }
  i += separator.size();
  std::int64_t minutes = 0;
  digits = 0;
  for (; i < text.size() && mpx_is_digit(text[i]) && digits < 4; ++i, ++digits) {
    minutes = minutes * 10 + (text[i] - '0');
  }
  if (digits == 0 || hours > 23 || minutes > 59) {
    return false;
  }
  while (i < text.size() && text[i] == ' ') {
    ++i;
  }
  const std::string_view rest = text.substr(i);
  if (!rest.empty()) {
    const bool am = rest == dateTime.am_text;
    const bool pm = !am && rest == dateTime.pm_text;
    if (!am && !pm) {
      return false;
    }
    if (hours > 12) {
      return false;
    }
    // On the twelve-hour clock 12 comes before 1, so it is set to 0 first: 12:30 AM becomes 0:30,
    // and 12:30 PM becomes 12:30.
    if (hours == 12) {
      hours = 0;
    }
    if (pm) {
      hours += 12;
    }
  }
  value = duration{false, hours * 3600 + minutes * 60, false};
  return true;
}

// Gives midnight of the date in seconds since 1970, with 0 for no date. `window` may be null;
// short years then fall into the default window.
bool parse_mpx_date(std::string_view text, const date_time_information& dateTime, date& value,
                    mpx_year_window* window) {
  if (text == "0" || mpx_is_word(text, &mpx_language::no_date)) {
    value = 0;
    return true;
  }
  // A leading weekday word ("Tue 07/01/03").
  std::size_t i = 0;
  while (i < text.size() && ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z'))) {
    ++i;
  }
  if (i > 0) {
    while (i < text.size() && mpx_is_blank(text[i])) {
      ++i;
    }
  }
  const std::string_view separator = dateTime.date_separator.empty() ? std::string_view("/") : dateTime.date_separator;
  std::array<std::int64_t, 3> parts{};
  std::size_t yearDigits = 0;
  // "09 August 2005": the day, the month's English name (or its first three
  // letters) and the year, whatever the date order.
  bool monthNamed = false;
  {
    // This attempt works on its own index, so for "07/01/03" it stops at the slash and the numeric
    // branch still starts at `i`.
    std::size_t j = i;
    std::int64_t day = 0;
    std::size_t dayDigits = 0;
    for (; j < text.size() && mpx_is_digit(text[j]) && dayDigits < 3; ++j, ++dayDigits) {
      day = day * 10 + (text[j] - '0');
    }
    if (dayDigits > 0 && j < text.size() && text[j] == ' ') {
      while (j < text.size() && text[j] == ' ') {
        ++j;
      }
      const std::size_t wordStart = j;
      while (j < text.size() && ((text[j] >= 'A' && text[j] <= 'Z') || (text[j] >= 'a' && text[j] <= 'z'))) {
        ++j;
      }
      const std::string_view word = text.substr(wordStart, j - wordStart);
      const std::int64_t month = mpx_month_number(word);
      if (month == 0) {
        return false;
      }
      while (j < text.size() && text[j] == ' ') {
        ++j;
      }
      std::int64_t year = 0;
      for (; j < text.size() && mpx_is_digit(text[j]) && yearDigits < 6; ++j, ++yearDigits) {
        year = year * 10 + (text[j] - '0');
      }
      if (yearDigits == 0) {
        return false;
      }
      monthNamed = true;
      i = j;
      // Kept in the file's date order for the shared code below.
      switch (dateTime.date_order) {
      case 1:
        parts = {day, month, year};
        break;
      case 2:
        parts = {year, month, day};
        break;
      default:
        parts = {month, day, year};
        break;
      }
    }
  }
  for (std::size_t part = 0; !monthNamed && part < parts.size(); ++part) {
    if (part > 0) {
      if (text.substr(i, separator.size()) != separator) {
        return false;
      }
      i += separator.size();
    }
    std::size_t digits = 0;
    for (; i < text.size() && mpx_is_digit(text[i]); ++i, ++digits) {
      if (digits >= 6) {
        return false;
      }
      parts[part] = parts[part] * 10 + (text[i] - '0');
    }
    if (digits == 0) {
      return false;
    }
    // The year comes first in date order 2 and last in the others. Its digit count, not its value,
    // decides below whether a century is missing.
    if (part == (dateTime.date_order == 2 ? 0u : 2u)) {
      yearDigits = digits;
    }
  }
  // Blanks, then optionally a time of day, which is not kept.
  std::size_t blanks = 0;
  while (i < text.size() && mpx_is_blank(text[i])) {
    ++i;
    ++blanks;
  }
  if (i < text.size()) {
    // The time is parsed only to refuse text that is not a time, and a blank must stand before it.
    duration ignored;
    if (blanks == 0 || !parse_mpx_time(mpx_trim_blanks(text.substr(i)), dateTime, ignored)) {
      return false;
    }
  }
  std::int64_t year = 0;
  std::int64_t month = 0;
  std::int64_t day = 0;
  switch (dateTime.date_order) {
  case 1:
    day = parts[0];
    month = parts[1];
    year = parts[2];
    break;
  case 2:
    year = parts[0];
    month = parts[1];
    day = parts[2];
    break;
  default:
    month = parts[0];
    day = parts[1];
    year = parts[2];
    break;
  }
  const mpx_year_window fixed;
  const mpx_year_window& years = window ? *window : fixed;
  if (yearDigits <= 2) {
    // The year of the window that ends in these two digits.
    const std::int64_t first = years.first;
    // With a window that starts in 1953, 03 gives 1953 + 50 = 2003 and 60 gives 1953 + 7 = 1960.
    // The added 100 keeps the remainder from being negative.
    year = first + ((year - first % 100) % 100 + 100) % 100;
  } else if (window && !window->settled) {
    // The first longer year fixes the window for the dates after it: 2003 makes it 1953 to 2052.
    // Short years read earlier used the window as it was, and later long years do not move it.
    window->first = year - 50;
    window->settled = true;
  }
  // Month and day are not checked one by one; they roll over, so 30 February 2003 becomes 2 March
  // 2003.
  const std::int64_t days = mpx_days_from_civil(year, month, day);
  // 1900-01-01 to 9999-12-31.
  if (days < mpx_days_from_civil(1900, 1, 1) || days > mpx_days_from_civil(9999, 12, 31)) {
    return false;
  }
  value = days * 86400;
  return true;
}

// A code outside 1 to 7 gives the first word, "As soon as possible".
std::string_view mpx_constraint_text(std::int32_t value) {
  const auto& words = mpx_languages.front().constraints;
  return value >= 1 && value <= 7 ? words[static_cast<std::size_t>(value)] : words[0];
}

bool parse_mpx_constraint(std::string_view text, std::int32_t& value) {
  const std::int32_t code = mpx_word_code(text, &mpx_language::constraints);
  if (code < 0) {
    return false;
  }
  value = code;
  return true;
}

// Words are tried first, then a number, and other text counts as 500, the value of "normal".
std::int32_t parse_mpx_priority(std::string_view text) {
  for (const mpx_language& language : mpx_languages) {
    for (const auto& entry : language.priorities) {
      if (mpx_equal_lower(text, entry.word)) {
        return entry.value;
      }
    }
  }
  std::int32_t number = 0;
  if (parse_mpx_integer(text, number)) {
    // Only the low 16 bits are kept, read as signed: 70000 becomes 4464.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(number & 0xFFFF));
  }
  return 500;
}

// The writer stores accruals as numbers, so a number is accepted where no word matches.
bool parse_mpx_accrual(std::string_view text, std::int32_t& value) {
  const std::int32_t code = mpx_word_code(text, &mpx_language::accruals);
  if (code >= 0) {
    value = code;
    return true;
  }
  return parse_mpx_integer(text, value);
}

} // namespace mpp
