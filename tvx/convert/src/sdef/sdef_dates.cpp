#include "tvx/convert/sdef/sdef_dates.hpp"

#include "tvx/core/time/ticks.hpp"

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace tvx {
namespace {

constexpr std::array<std::string_view, 12> sdef_month_abbreviations{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The calendar date of an ordinary time point; empty past the last day the
// date library names (the instant that ends 31 December 9999).
std::optional<Date> sdef_calendar_date(DateTime time) {
  try {
    return time.date();
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

// "05JAN" of a date.
std::string sdef_day_and_month(const Date& date) {
  const unsigned day = date.day();
  std::string text;
  text.reserve(7);
  text.push_back(static_cast<char>('0' + day / 10));
  text.push_back(static_cast<char>('0' + day % 10));
  text.append(sdef_month_abbreviations[static_cast<std::size_t>(date.month().as_number() - 1)]);
  return text;
}

} // namespace

std::string sdef_date_text(DateTime time) {
  const std::optional<Date> date = time.is_special() ? std::nullopt : sdef_calendar_date(time);
  if (!date) {
    return {};
  }
  std::string text = sdef_day_and_month(*date);
  const unsigned year = static_cast<unsigned>(date->year()) % 100;
  text.push_back(static_cast<char>('0' + year / 10));
  text.push_back(static_cast<char>('0' + year % 10));
  return text;
}

std::string sdef_yearless_date_text(DateTime time) {
  const std::optional<Date> date = time.is_special() ? std::nullopt : sdef_calendar_date(time);
  if (!date) {
    return {};
  }
  return sdef_day_and_month(*date) + "  ";
}

DateTime sdef_project_end_day(DateTime finish) {
  if (finish.is_special()) {
    return finish;
  }
  // Tick arithmetic: the library's date of the instant that ends 9999 throws.
  return midnight_of(from_tick_count(tick_count(finish) + 1));
}

} // namespace tvx
