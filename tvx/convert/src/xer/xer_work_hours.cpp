#include "tvx/convert/xer/xer_work_hours.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/time/ticks.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>

namespace tvx {
namespace {

namespace pt = boost::posix_time;

template <typename Pick>
std::optional<pt::time_duration> of_day_or_week(const std::array<std::optional<pt::time_duration>, 7>& days,
                                                int weekday, Pick pick) {
  if (is_weekday(weekday) && days[static_cast<std::size_t>(weekday)]) {
    return days[static_cast<std::size_t>(weekday)];
  }
  std::optional<pt::time_duration> result;
  for (const auto& day : days) {
    if (day) {
      result = result ? pick(*result, *day) : *day;
    }
  }
  return result;
}

// From the tick count: the import asks for the weekday of several dates a
// task, and the library's way goes through the year, month and day.
int weekday_of(DateTime t) { return weekday_number(t); }

} // namespace

std::optional<pt::time_duration> XerWorkHours::dayStart(int weekday) const {
  return of_day_or_week(firstStart, weekday,
                        [](pt::time_duration a, pt::time_duration b) { return std::min(a, b); });
}

std::optional<pt::time_duration> XerWorkHours::dayEnd(int weekday) const {
  return of_day_or_week(lastFinish, weekday,
                        [](pt::time_duration a, pt::time_duration b) { return std::max(a, b); });
}

XerWorkHours work_hours_of(const ParsedXerCalendar& calendar) {
  XerWorkHours hours;
  for (int weekday = 0; weekday < 7; ++weekday) {
    const auto day = static_cast<std::size_t>(weekday);
    if (calendar.workDays[day]) {
      hours.firstStart[day] = calendar.firstWorkStart(weekday);
      hours.lastFinish[day] = calendar.lastWorkFinish(weekday);
    }
  }
  return hours;
}

DateTime xer_start_day(DateTime start, const XerWorkHours* hours, Calendar* calendar) {
  if (start.is_special()) {
    return start;
  }
  const DateTime day = midnight_of(start);
  const auto end = hours ? hours->dayEnd(weekday_of(start)) : std::nullopt;
  if (!end || start.time_of_day() < *end) {
    return day;
  }
  const DateTime next_day = day + pt::hours(24);
  if (calendar) {
    const DateTime working = calendar->nextWorkingStart(next_day, BaseUnit::Days);
    if (!working.is_special()) {
      return working;
    }
  }
  return next_day;
}

DateTime xer_finish_next(DateTime finish, const XerWorkHours* hours, Calendar* calendar) {
  if (finish.is_special()) {
    return finish;
  }
  const DateTime day = midnight_of(finish);
  const auto begin = hours ? hours->dayStart(weekday_of(finish)) : std::nullopt;
  const pt::time_duration first_hour = begin ? *begin : pt::time_duration(0, 0, 0);
  if (finish.time_of_day() > first_hour) {
    return day + pt::hours(24);
  }
  if (calendar) {
    const DateTime working = calendar->previousWorkingEnd(day, BaseUnit::Days);
    if (!working.is_special()) {
      return working;
    }
  }
  return day;
}

} // namespace tvx
