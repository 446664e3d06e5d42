#pragma once

// A calendar as exchange formats hold it: working weekdays with fixed
// periods, the weekdays that never work, and every other non-working day
// listed by date.

#include "tvx/core/time/span.hpp"

#include <array>
#include <set>

namespace tvx {

class Calendar;

struct CalendarNonWorkDays {
  // Sunday first: the weekdays that a weekly rule of one weekday makes
  // non-working.
  std::array<bool, 7> weekdaysOff{};
  // The days every other rule makes non-working, once each, in date order.
  std::set<Date> days;
};

// Rules without end and occurrence limit are expanded only within the window
// from projectStart minus the project's length to projectFinish plus that
// length (at most 50 years on each side, logged when cut), bounded rules over
// their whole extent; days before 1899-12-31 are left out.
CalendarNonWorkDays calendar_non_work_days(const Calendar& calendar, DateTime projectStart, DateTime projectFinish);

} // namespace tvx
