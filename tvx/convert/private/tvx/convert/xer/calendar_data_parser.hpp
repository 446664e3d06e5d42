#pragma once

// Reading the clndr_data text of an XER CALENDAR row: nested entries
// "(n||name(attributes)(children))". A "CalendarData" entry holds a
// "DaysOfWeek" entry (one child per weekday, 1 Sunday to 7 Saturday, whose
// children are working periods such as "(0||0(s|08:00|f|12:00)())") and an
// "Exceptions" entry (one child per dated exception "(0||n(d|serial)(...))",
// whose children are the working periods of that day).

#include "tvx/core/time/span.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <array>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx {

// One working period of a day: from `start` to `finish` after midnight;
// a period that runs to midnight finishes at 24:00.
struct XerWorkPeriod {
  boost::posix_time::time_duration start;
  boost::posix_time::time_duration finish;

  friend bool operator==(const XerWorkPeriod&, const XerWorkPeriod&) = default;
};

// A weekday number of the weekly patterns: 0 Sunday to 6 Saturday.
inline bool is_weekday(int weekday) { return weekday >= 0 && weekday < 7; }

struct ParsedXerCalendar {
  // Index 0 Sunday, 1 Monday, ... 6 Saturday.
  std::array<bool, 7> workDays{true, true, true, true, true, true, true};
  // (00:00 of the exception's day, whether that day has working time),
  // ordered by day, then works (false first).
  std::set<std::pair<DateTime, bool>> exceptions;
  // The working periods the weekly pattern gives each weekday (index as
  // workDays), in time order. Empty for a weekday the pattern does not list,
  // lists without working time, or lists with periods that cannot be read.
  std::array<std::vector<XerWorkPeriod>, 7> workPeriods;
  // Whether the text has a "DaysOfWeek" entry: without one (data cut short
  // or empty) every weekday is left working.
  bool hasDaysOfWeek = false;

  // The working hours of the weekday's periods (overlaps counted once).
  double workingHours(int weekday) const;
  // The working hours of every working day of the week, when each working
  // day has periods and all have the same hours; empty otherwise.
  std::optional<double> commonWorkingHours() const;
  // The start of the weekday's first period and the finish of its last
  // period; empty when it has none.
  std::optional<boost::posix_time::time_duration> firstWorkStart(int weekday) const;
  std::optional<boost::posix_time::time_duration> lastWorkFinish(int weekday) const;
};

// Reads the weekday flags, the dated exceptions and the working periods of
// the weekdays. Unreadable parts are left out; a weekday number outside 1 to
// 7 is logged at error level. When no weekday works, Monday to Friday do.
// Never reads past the end of the text.
ParsedXerCalendar parseCalendarData(std::string_view text);

} // namespace tvx
