/*
 * Rounds the start and finish of a task to day boundaries, using the working hours of each
 * weekday. A start at or after the day's last working hour moves on to the next day, and a finish
 * at or before the first one falls back to its own midnight; in those two cases a calendar, if
 * given, may supply the boundary instead. The rounding templates take the calendar question as a
 * callable, so the plain overloads ask the calendar each time and those with XerDaySteps reuse
 * earlier answers.
 */
#include "tvx/convert/xer/xer_work_hours.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/time/ticks.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>

namespace tvx {
namespace {

namespace pt = boost::posix_time;

// The weekday's own entry wins. If it is empty or the weekday is out of range, pick folds the
// entries of the whole week into one, the earliest start or the latest finish; the result is empty
// only when no day has an entry.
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
    // Days off stay empty, so that dayStart() and dayEnd() answer for them from the rest of the
    // week.
    if (calendar.workDays[day]) {
      hours.firstStart[day] = calendar.firstWorkStart(weekday);
      hours.lastFinish[day] = calendar.lastWorkFinish(weekday);
    }
  }
  return hours;
}

namespace {

// The day a start stands for, the calendar's next working start of a
// midnight asked of next_start. In ticks: every date of a file is an
// ordinary instant, and its midnight and time of day are the remainder of its
// tick count.
template <class NextStart>
DateTime start_day(DateTime start, const XerWorkHours* hours, Calendar* calendar, NextStart&& next_start) {
  // Not-a-date and the infinities have no day to round to and pass through unchanged.
  if (start.is_special()) {
    return start;
  }
  const std::int64_t count = tick_count(start);
  const std::int64_t time_of_day = count % ticks_per_day;
  const DateTime day = from_tick_count(count - time_of_day);
  const auto end = hours ? hours->dayEnd(weekday_of(start)) : std::nullopt;
  // With a last finish of 17:00, a start at 16:59 stays on its day and one at 17:00 moves on.
  // Without hours every start stays on its day, and the calendar is not asked.
  if (!end || time_of_day < end->ticks()) {
    return day;
  }
  const DateTime next_day = from_tick_count(count - time_of_day + ticks_per_day);
  if (calendar) {
    const DateTime working = next_start(*calendar, next_day);
    // A special value is no usable answer, so the plain next midnight stands.
    if (!working.is_special()) {
      return working;
    }
  }
  return next_day;
}

template <class PreviousEnd>
DateTime finish_next(DateTime finish, const XerWorkHours* hours, Calendar* calendar, PreviousEnd&& previous_end) {
  // The result is an exclusive end. With a first start of 08:00, a finish on the 5th at 17:00
  // gives midnight of the 6th; one on the 5th at 08:00 has no work behind it that day and gives
  // midnight of the 5th, or the calendar's previous working end from there.
  if (finish.is_special()) {
    return finish;
  }
  const std::int64_t count = tick_count(finish);
  const std::int64_t time_of_day = count % ticks_per_day;
  const auto begin = hours ? hours->dayStart(weekday_of(finish)) : std::nullopt;
  // Without known hours the limit is midnight itself, so only a finish at exactly 00:00 counts as
  // the end of the day before.
  const std::int64_t first_hour = begin ? begin->ticks() : 0;
  if (time_of_day > first_hour) {
    return from_tick_count(count - time_of_day + ticks_per_day);
  }
  const DateTime day = from_tick_count(count - time_of_day);
  if (calendar) {
    const DateTime working = previous_end(*calendar, day);
    if (!working.is_special()) {
      return working;
    }
  }
  return day;
}

DateTime calendar_next_start(const Calendar& calendar, DateTime day) {
  return calendar.nextWorkingStart(day, BaseUnit::Days);
}

DateTime calendar_previous_end(const Calendar& calendar, DateTime day) {
  return calendar.previousWorkingEnd(day, BaseUnit::Days);
}

} // namespace

DateTime xer_start_day(DateTime start, const XerWorkHours* hours, Calendar* calendar) {
  return start_day(start, hours, calendar, calendar_next_start);
}

DateTime xer_finish_next(DateTime finish, const XerWorkHours* hours, Calendar* calendar) {
  return finish_next(finish, hours, calendar, calendar_previous_end);
}

std::size_t XerDaySteps::KeyHash::operator()(const Key& key) const {
  // Neighbouring days differ only in their low bits; the multiplication spreads them over the
  // whole word before they are mixed with the pointer's hash.
  return std::hash<const Calendar*>{}(key.calendar) ^
         static_cast<std::size_t>(key.ticks / ticks_per_day) * 0x9E3779B97F4A7C15ull;
}

DateTime XerDaySteps::nextWorkingStart(const Calendar& calendar, DateTime day) {
  // One lookup both finds an entry and makes room for a new one, which is then filled in. The key
  // holds the calendar's address, so the answers hold only while that calendar lives and its
  // working times stay unchanged.
  const auto [found, added] = next_.try_emplace(Key{&calendar, tick_count(day)});
  if (added) {
    found->second = calendar_next_start(calendar, day);
  }
  return found->second;
}

DateTime XerDaySteps::previousWorkingEnd(const Calendar& calendar, DateTime day) {
  // Ends have a map of their own, since the same calendar and day give a different answer as a
  // start.
  const auto [found, added] = previous_.try_emplace(Key{&calendar, tick_count(day)});
  if (added) {
    found->second = calendar_previous_end(calendar, day);
  }
  return found->second;
}

DateTime xer_start_day(DateTime start, const XerWorkHours* hours, Calendar* calendar, XerDaySteps& steps) {
  return start_day(start, hours, calendar,
                   [&steps](const Calendar& on, DateTime day) { return steps.nextWorkingStart(on, day); });
}

DateTime xer_finish_next(DateTime finish, const XerWorkHours* hours, Calendar* calendar, XerDaySteps& steps) {
  return finish_next(finish, hours, calendar,
                     [&steps](const Calendar& on, DateTime day) { return steps.previousWorkingEnd(on, day); });
}

} // namespace tvx
