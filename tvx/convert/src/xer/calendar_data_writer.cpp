/*
 * Builds the clndr_data text of a calendar for a span of project dates: seven weekday entries,
 * then one exception for each non-working day. Both come from calendar_non_work_days(). Only
 * whether a weekday is off is carried over, so every working weekday gets the same two periods,
 * eight hours in all.
 */
#include "tvx/convert/xer/calendar_data_writer.hpp"

#include "tvx/convert/file_format/calendar_non_work_days.hpp"

#include "tvx/core/storepoint/storepoint.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <vector>

namespace tvx::xer {
namespace {

// Exception days are numbered from this day.
const Date serial_origin(1899, 12, 30);

constexpr std::string_view work_periods = "(0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())";

} // namespace

std::string calendar_data(const Calendar& calendar, DateTime projectStart, DateTime projectFinish) {
  const CalendarNonWorkDays nonWork = calendar_non_work_days(calendar, projectStart, projectFinish);
  const std::array<bool, 7>& off = nonWork.weekdaysOff;
  std::vector<std::int64_t> days;
  days.reserve(nonWork.days.size());
  for (const Date& day : nonWork.days) {
    // The serial is a plain day count, so 1 January 1900 is written as 2.
    days.push_back((day - serial_origin).days());
  }

  std::string text;
  text.reserve(512 + days.size() * 24);
  text += "(0||CalendarData()(";
  text += "(0||DaysOfWeek()(";
  for (int number = 1; number <= 7; ++number) {
    if (off[static_cast<std::size_t>(number - 1)]) {
      text += fmt::format("(0||{}()())", number);
    } else {
      text += fmt::format("(0||{}()({}))", number, work_periods);
    }
  }
  text += "))(0||Exceptions()(";
  std::size_t index = 0;
  for (const std::int64_t day : days) {
    // The empty list after the serial marks the day as not working, which is how
    // parseCalendarData() reads it.
    text += fmt::format("(0||{}(d|{})())", index++, day);
  }
  text += "))))";
  return text;
}

std::string calendar_data(const Calendar& calendar, const Storepoint& storepoint) {
  return calendar_data(calendar, storepoint.projectStart(), storepoint.projectFinish());
}

} // namespace tvx::xer
