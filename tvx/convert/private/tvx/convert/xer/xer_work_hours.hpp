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
#include <cstdint>
#include <optional>
#include <unordered_map>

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

// The calendar's steps to the next working start and the previous working
// end of a midnight, each asked of the calendar once: an import's tasks fall
// on a few days, and a calendar's walk costs far more than a look-up. Good
// while the calendars stay as they are.
class XerDaySteps {
public:
  DateTime nextWorkingStart(const Calendar& calendar, DateTime day);
  DateTime previousWorkingEnd(const Calendar& calendar, DateTime day);

private:
  struct Key {
    const Calendar* calendar;
    std::int64_t ticks;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  std::unordered_map<Key, DateTime, KeyHash> next_;
  std::unordered_map<Key, DateTime, KeyHash> previous_;
};

// xer_start_day and xer_finish_next with the calendar's steps remembered.
DateTime xer_start_day(DateTime start, const XerWorkHours* hours, Calendar* calendar, XerDaySteps& steps);
DateTime xer_finish_next(DateTime finish, const XerWorkHours* hours, Calendar* calendar, XerDaySteps& steps);

} // namespace tvx
