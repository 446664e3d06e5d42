#pragma once

// The working hours of an imported calendar's weekly pattern, and the days
// that XER dates with a time of day stand for. A file has a finish at the
// start of a working day ("08:00") for the end of the previous working day,
// and a start at the end of a working day ("17:00") for the next working
// day; the model works in whole days.

#include "tvx/convert/xer/calendar_data_parser.hpp"
#include "tvx/core/time/span.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <array>
#include <optional>

namespace tvx {

class Calendar;

struct XerWorkHours {
  // Per weekday (0 Sunday ... 6 Saturday): the start of the first and the
  // finish of the last working period; empty when the weekday has none.
  std::array<std::optional<boost::posix_time::time_duration>, 7> firstStart;
  std::array<std::optional<boost::posix_time::time_duration>, 7> lastFinish;

  // The first working hour of a day of the weekday: its own, else the
  // earliest of the week; empty when the pattern has no periods at all.
  std::optional<boost::posix_time::time_duration> dayStart(int weekday) const;
  // The last working hour likewise: its own, else the latest of the week.
  std::optional<boost::posix_time::time_duration> dayEnd(int weekday) const;

  friend bool operator==(const XerWorkHours&, const XerWorkHours&) = default;
};

XerWorkHours work_hours_of(const ParsedXerCalendar& calendar);

// 00:00 of the day a start stands for: its own day, or, when its time is at
// or after the last working hour of its day, the start of the next working
// day under the calendar (the next day without a calendar). Special values
// stay as they are.
DateTime xer_start_day(DateTime start, const XerWorkHours* hours, Calendar* calendar);

// The end (00:00 of the following day) of the day a finish stands for: its
// own day, or, when its time is at or before the first working hour of its
// day (00:00 without working hours), the end of the previous working day
// under the calendar (of the previous day without a calendar). Special
// values stay as they are.
DateTime xer_finish_next(DateTime finish, const XerWorkHours* hours, Calendar* calendar);

} // namespace tvx
