#include "tvx/convert/xer/xer_dates.hpp"

#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/ascii_chars.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace tvx::xer {
namespace {

// Reads a run of digits at `pos`: exactly `exact` of them when exact > 0,
// otherwise the whole run (at least one). Advances `pos` past them.
bool read_digits(std::string_view text, std::size_t& pos, int exact, std::int64_t& value, bool& overflow) {
  const std::size_t start = pos;
  const std::size_t stop = exact > 0 ? std::min(text.size(), start + static_cast<std::size_t>(exact)) : text.size();
  while (pos < stop && is_ascii_digit(text[pos])) {
    ++pos;
  }
  const std::size_t length = pos - start;
  if (length == 0 || (exact > 0 && length != static_cast<std::size_t>(exact))) {
    return false;
  }
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + pos, number);
  overflow = error == std::errc::result_out_of_range;
  value = overflow ? 0 : number;
  (void)end;
  return true;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
  if (pos < text.size() && text[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

// The text's eight bytes from `at` as one word, the first byte lowest.
std::uint64_t word_at(std::string_view text, std::size_t at) {
  std::uint64_t word = 0;
  std::memcpy(&word, text.data() + at, sizeof word);
  if constexpr (std::endian::native == std::endian::big) {
    word = __builtin_bswap64(word);
  }
  return word;
}

// Whether the word's bytes under `digits` are ASCII digits and those under
// `separators` are those of `expected`.
constexpr bool word_matches(std::uint64_t word, std::uint64_t digits, std::uint64_t separators,
                            std::uint64_t expected) {
  constexpr std::uint64_t high_nibbles = 0xF0F0F0F0F0F0F0F0;
  constexpr std::uint64_t zeros = 0x3030303030303030;
  constexpr std::uint64_t sixes = 0x0606060606060606;
  // A digit is 0x30 to 0x39: its high nibble is 3, and stays 3 with 6 added.
  const std::uint64_t d = word & digits;
  const bool are_digits =
      (d & high_nibbles) == (zeros & digits) && ((d + (sixes & digits)) & high_nibbles) == (zeros & digits);
  return are_digits && (word & separators) == expected;
}

// The fields of a text of the form "YYYY-MM-DD HH:MM" (every place a digit
// but the separators), read as two words; false for any other text.
struct CommonFields {
  std::int64_t year = 0, month = 0, day = 0, hours = 0, minutes = 0;
};

bool read_common_form(std::string_view text, CommonFields& fields) {
  if (text.size() != 16) {
    return false;
  }
  // "YYYY-MM-" and "DD HH:MM".
  constexpr std::uint64_t first_separators = 0xFF0000FF00000000;
  constexpr std::uint64_t first_expected = (std::uint64_t{'-'} << 56) | (std::uint64_t{'-'} << 32);
  constexpr std::uint64_t second_separators = 0x0000FF0000FF0000;
  constexpr std::uint64_t second_expected = (std::uint64_t{':'} << 40) | (std::uint64_t{' '} << 16);
  const std::uint64_t first = word_at(text, 0);
  const std::uint64_t second = word_at(text, 8);
  if (!word_matches(first, ~first_separators, first_separators, first_expected) ||
      !word_matches(second, ~second_separators, second_separators, second_expected)) {
    return false;
  }
  // Each digit's value in its byte (the separators taken out first, so that
  // no byte borrows from the next).
  constexpr std::uint64_t zeros = 0x3030303030303030;
  const std::uint64_t a = (first & ~first_separators) - (zeros & ~first_separators);
  const std::uint64_t b = (second & ~second_separators) - (zeros & ~second_separators);
  const auto at = [](std::uint64_t word, int byte) {
    return static_cast<std::int64_t>((word >> (8 * byte)) & 0xFF);
  };
  fields.year = at(a, 0) * 1000 + at(a, 1) * 100 + at(a, 2) * 10 + at(a, 3);
  fields.month = at(a, 5) * 10 + at(a, 6);
  fields.day = at(b, 0) * 10 + at(b, 1);
  fields.hours = at(b, 3) * 10 + at(b, 4);
  fields.minutes = at(b, 6) * 10 + at(b, 7);
  return true;
}

// The days of the month in the Gregorian calendar.
constexpr std::int64_t days_in_month(std::int64_t year, std::int64_t month) {
  constexpr std::int64_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month == 2 && leap ? 29 : days[month - 1];
}

// The date library's day number of a valid date (the count its midnight's
// ticks are made of), by the same formula it uses.
constexpr std::int64_t day_number_of(std::int64_t year, std::int64_t month, std::int64_t day) {
  const std::int64_t a = (14 - month) / 12;
  const std::int64_t y = year + 4800 - a;
  const std::int64_t m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// The date-time of a text of the fixed form whose fields are a sound date
// with at most 23:60 in it (23:60 carries into the next day, as the general
// reading does; the last day has no next); none for any other text, which
// the general reading judges.
std::optional<DateTime> sound_common_form(std::string_view text) {
  CommonFields f;
  if (!read_common_form(text, f) || f.year < 1400 || f.month < 1 || f.month > 12 || f.day < 1 ||
      f.day > days_in_month(f.year, f.month) || f.hours > 23 || f.minutes > 60 ||
      (f.year == 9999 && f.month == 12 && f.day == 31 && f.hours == 23 && f.minutes == 60)) {
    return std::nullopt;
  }
  return from_tick_count(day_number_of(f.year, f.month, f.day) * ticks_per_day +
                         (f.hours * 60 + f.minutes) * ticks_per_minute);
}

std::string special_to_str(DateTime t) {
  if (t.is_pos_infinity()) {
    return "+infinity";
  }
  if (t.is_neg_infinity()) {
    return "-infinity";
  }
  return "not-a-date-time";
}

} // namespace

std::optional<DateTime> date_from_str(std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  // Nearly every date of a file, before anything of the general reading.
  if (const auto common = sound_common_form(text)) {
    return common;
  }
  // The form: 4-digit year, 2-digit month and day, at most one blank, then
  // runs of digits for hours, minutes and optional seconds.
  std::size_t pos = 0;
  std::int64_t year = 0, month = 0, day = 0, hours = 0, minutes = 0, seconds = 0;
  bool overflow = false;
  bool time_overflow = false;
  const auto time_field = [&](std::int64_t& value) {
    const bool ok = read_digits(text, pos, 0, value, overflow);
    time_overflow = time_overflow || overflow;
    return ok;
  };
  bool form = false;
  CommonFields common;
  if (read_common_form(text, common)) {
    // The fixed form with a field out of range: refused below.
    year = common.year;
    month = common.month;
    day = common.day;
    hours = common.hours;
    minutes = common.minutes;
    form = true;
  } else if (read_digits(text, pos, 4, year, overflow) && expect(text, pos, '-') &&
             read_digits(text, pos, 2, month, overflow) && expect(text, pos, '-') &&
             read_digits(text, pos, 2, day, overflow)) {
    expect(text, pos, ' ');
    form = time_field(hours) && expect(text, pos, ':') && time_field(minutes);
    if (form && expect(text, pos, ':')) {
      form = time_field(seconds);
    }
    form = form && pos == text.size();
  }
  if (!form) {
    TVX_LOG_ERROR("Could not create date from string: '{}'. Unknown format.", text);
    return std::nullopt;
  }
  const bool date_ok = year >= 1400 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= boost::gregorian::gregorian_calendar::end_of_month_day(
                                  static_cast<unsigned short>(year), static_cast<unsigned short>(month));
  if (!date_ok) {
    TVX_LOG_ERROR("Could not create date from string: '{}'. Date fields out of range.", text);
    return std::nullopt;
  }
  // A time field too long for a number is refused like any other field
  // out of range (not read as 0).
  if (time_overflow || hours > 23 || minutes > 60 || seconds > 60) {
    TVX_LOG_ERROR("Could not create date from string: '{}'. Time fields out of range.", text);
    return std::nullopt;
  }
  const Date date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                  static_cast<unsigned short>(day));
  // 23:60 carries into the next day, which 9999-12-31 does not have.
  const std::int64_t total_seconds = hours * 3600 + minutes * 60 + seconds;
  if (year == 9999 && month == 12 && day == 31 && total_seconds >= 24 * 3600) {
    TVX_LOG_ERROR("Could not create date from string: '{}'. Time fields out of range.", text);
    return std::nullopt;
  }
  const DateTime result = DateTime(date) + boost::posix_time::seconds(static_cast<long>(total_seconds));
  return result;
}

std::string date_to_str(DateTime t, bool withTime) {
  if (t.is_special()) {
    return special_to_str(t);
  }
  // Written digit by digit: exports write several dates per activity.
  const auto ymd = t.date().year_month_day();
  char text[16] = {};
  const auto put = [&text](std::size_t at, long value, std::size_t width) {
    for (std::size_t i = width; i-- > 0;) {
      text[at + i] = static_cast<char>('0' + value % 10);
      value /= 10;
    }
  };
  put(0, static_cast<long>(ymd.year), 4);
  text[4] = '-';
  put(5, static_cast<long>(ymd.month), 2);
  text[7] = '-';
  put(8, static_cast<long>(ymd.day), 2);
  if (!withTime) {
    return std::string(text, 10);
  }
  const auto time = t.time_of_day();
  text[10] = ' ';
  put(11, static_cast<long>(time.hours()), 2);
  text[13] = ':';
  put(14, static_cast<long>(time.minutes()), 2);
  return std::string(text, 16);
}

std::string date_to_str(const std::optional<DateTime>& t) { return t ? date_to_str(*t, true) : std::string(); }

std::string start_date_to_str(DateTime t, bool withTime) {
  if (t.is_special()) {
    return special_to_str(t);
  }
  return date_to_str(DateTime(t.date(), boost::posix_time::hours(8)), withTime);
}

std::string start_date_to_str(const std::optional<DateTime>& t, bool withTime) {
  return t ? start_date_to_str(*t, withTime) : std::string();
}

std::string end_date_to_str(DateTime t) {
  if (t.is_special()) {
    return special_to_str(t);
  }
  return date_to_str(DateTime(t.date(), boost::posix_time::hours(17)), true);
}

std::string end_date_to_str(const std::optional<DateTime>& t) { return t ? end_date_to_str(*t) : std::string(); }

} // namespace tvx::xer
