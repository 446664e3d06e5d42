#pragma once

// Calendars of the Microsoft Project file model: base and resource calendars
// with their standard week and their exceptions.

#include "tvx/convert/mpp/counted_ptr.hpp"
#include "tvx/convert/mpp/duration.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mpp {

// One working period of a day: times of day (seconds from midnight).
struct working_time {
  duration from_time;
  duration to_time;
};

inline constexpr std::size_t max_working_times = 5;

// One day of the standard week, or the days of an exception.
struct calendar_day {
  // 0 non-working, 1 working, 2 as the base calendar.
  std::int32_t day_working{};
  // Valid entries of working_times, 0 to 5; readers ignore a sixth period.
  std::int16_t working_time_count{};
  std::array<working_time, max_working_times> working_times{};
};

inline constexpr std::int32_t day_non_working = 0;
inline constexpr std::int32_t day_is_working = 1;
inline constexpr std::int32_t day_as_base_calendar = 2;

// An exception to the standard week, possibly recurring.
struct calendar_exception {
  date from_date{}; // first day
  date to_date{};   // last day
  // Whether the exception days are working (day_working 0 or 1) and their
  // working periods.
  calendar_day day;
  // The recurrence ends after `occurrences` rather than at to_date.
  bool entered_by_occurrences{};
  // The recurrence type 1 to 9: 1 daily, 2 yearly by date, 3 yearly by
  // position, 4 monthly by day, 5 monthly by position, 6 weekly, 7 by day
  // count, 8 by weekday count, 9 none.
  std::int32_t type{};
  std::int32_t occurrences{};
  std::string name;
  std::int32_t period{};       // every n days, weeks, months or years
  std::int32_t days_of_week{}; // weekly: bit 0 Sunday ... bit 6 Saturday
  std::int32_t month_item{};   // 0 to 9; 3 Sunday ... 9 Saturday
  std::int32_t month_position{}; // 0 first ... 4 last
  std::int32_t month{};        // 0 January ... 11 December
  std::int32_t month_day{};    // 1 to 31
};

// A base or resource calendar.
struct calendar {
  std::int32_t uid{}; // -1 until known
  std::string name;   // the key in project_file::calendars
  bool is_base_calendar{};
  std::int32_t base_calendar_uid{}; // -1 for none
  // The standard week, Sunday first.
  std::array<calendar_day, 7> week_days{};
  // In file order.
  std::vector<counted_ptr<calendar_exception>> exceptions;
};

// The week as a new XML calendar starts: uid -1, "Standard", not a base
// calendar, no base, every day as the base calendar without periods.
void set_xml_calendar_defaults(calendar& value);
// The week of a new MPX base calendar: Sunday and Saturday non-working,
// Monday to Friday 8:00 to 12:00 and 13:00 to 17:00; a base calendar without
// a base, numbered `uid`.
void set_mpx_calendar_defaults(calendar& value, std::int32_t uid);

} // namespace mpp
