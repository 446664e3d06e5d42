/*
 * Converts between date serials and calendar dates, and between cell references such as "AB12" and
 * zero-based rows and columns. Both date directions go through a count of days from 1 January
 * 1970. The 1900 system counts a 29 February 1900 as serial 60, so serials below it are measured
 * from 31 December 1899 and those above it from 30 December 1899.
 */
#include "tvx/convert/xlsx/workbook.hpp"

#include <cmath>

namespace tvx::xl {

namespace {

// Days since 1 January 1970 of a proleptic Gregorian date, and back.
std::int64_t serial_days_from_civil(std::int64_t y, std::int64_t m, std::int64_t d) {
  // The year is taken to begin in March, which puts the leap day at its very end; January and
  // February belong to the year before.
  y -= m <= 2 ? 1 : 0;
  // Division truncates toward zero, so negative years are shifted by 399 first to round down.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Days since 1 March: 1 March gives 0, 1 April 31 and 1 May 61.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 days lie between 1 March of year 0 and 1 January 1970.
  return era * 146097 + doe - 719468;
}

void serial_civil_from_days(std::int64_t z, std::int32_t& year, std::int32_t& month, std::int32_t& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365, so that the last day of a leap year does not
  // slip into the next year.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<std::int32_t>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<std::int32_t>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<std::int32_t>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// The last serial the format knows: 31 December 9999.
constexpr double last_date_serial = 2'958'465.0 + 1.0;

} // namespace

bool unpack_date_serial(double serial, bool date1904, DateParts& parts) {
  if (!std::isfinite(serial) || serial < 0 || serial >= last_date_serial) {
    return false;
  }
  // The time of day, rounded to the millisecond.
  auto days = static_cast<std::int64_t>(std::floor(serial));
  auto ms = static_cast<std::int64_t>(std::llround((serial - static_cast<double>(days)) * 86'400'000.0));
  // Rounding can fill the day: 1.9999999999 gives 86,400,000 ms and becomes day 2 at 00:00. The
  // carry comes before the epoch is chosen, which depends on the day.
  if (ms >= 86'400'000) {
    ++days;
    ms -= 86'400'000;
  }
  std::int64_t epoch = 0;
  if (date1904) {
    epoch = serial_days_from_civil(1904, 1, 1);
  } else if (days == 60) {
    return false; // 29 February 1900, which never was
  } else if (days < 60) {
    // Serial 1 is thus 1 January 1900, and serial 59 is 28 February.
    epoch = serial_days_from_civil(1899, 12, 31);
  } else {
    epoch = serial_days_from_civil(1899, 12, 30);
  }
  serial_civil_from_days(epoch + days, parts.year, parts.month, parts.day);
  parts.hour = static_cast<std::int32_t>(ms / 3'600'000);
  parts.minute = static_cast<std::int32_t>(ms / 60'000 % 60);
  parts.second = static_cast<std::int32_t>(ms / 1000 % 60);
  parts.microsecond = static_cast<std::int32_t>(ms % 1000 * 1000);
  return true;
}

std::optional<double> pack_date_serial(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                                       std::int32_t minute, std::int32_t second, std::int32_t millisecond) {
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1900 || year > 9999) {
    return std::nullopt;
  }
  const std::int64_t days = serial_days_from_civil(year, month, day);
  const std::int64_t march1900 = serial_days_from_civil(1900, 3, 1);
  // 28 February 1900 gives 59 and 1 March gives 61, so 60 is never produced. The result is always
  // in the 1900 system.
  const std::int64_t serialDay = days >= march1900 ? days - serial_days_from_civil(1899, 12, 30)
                                                   : days - serial_days_from_civil(1899, 12, 31);
  const double time = ((hour * 60.0 + minute) * 60.0 + second + millisecond / 1000.0) / 86'400.0;
  return static_cast<double>(serialDay) + time;
}

std::optional<CellReference> parse_cell_reference(std::string_view text) {
  std::size_t at = 0;
  std::int64_t col = 0;
  while (at < text.size() && text[at] >= 'A' && text[at] <= 'Z') {
    // Letters count from 1, without a zero: "AB" is 1 * 26 + 2 = 28, column index 27. Testing the
    // limit at each letter also keeps a long text from overflowing.
    col = col * 26 + (text[at] - 'A' + 1);
    if (col > max_columns) {
      return std::nullopt;
    }
    ++at;
  }
  if (at == 0 || at == text.size()) {
    return std::nullopt;
  }
  std::int64_t row = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') {
      return std::nullopt;
    }
    row = row * 10 + (text[at] - '0');
    if (row > max_rows) {
      return std::nullopt;
    }
  }
  if (row == 0) {
    return std::nullopt;
  }
  return CellReference{static_cast<std::int32_t>(row - 1), static_cast<std::int32_t>(col - 1)};
}

std::string column_letters(std::int32_t col) {
  std::string letters;
  // The n - 1 undoes the count from 1: index 27 starts at n = 28, gives "B", then n = 1 gives "A",
  // together "AB".
  for (std::int64_t n = std::int64_t{col} + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters;
}

} // namespace tvx::xl
