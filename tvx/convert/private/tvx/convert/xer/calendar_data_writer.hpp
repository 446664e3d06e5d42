#pragma once

// Writing a calendar as the clndr_data text of an XER CALENDAR row, in the
// grammar parseCalendarData reads: the working weekdays with two fixed work
// periods (08:00 to 12:00 and 13:00 to 17:00) and the calendar's other
// non-working days as dated exceptions.

#include "tvx/core/time/span.hpp"

#include <string>

namespace tvx {
class Calendar;
class Storepoint;
} // namespace tvx

namespace tvx::xer {

// The clndr_data text of the calendar. Weekly rules of one weekday without
// bounds make that weekday non-working; every other rule is written as its
// non-working days: a rule without end and occurrence limit only within the
// window from projectStart minus the project's length to projectFinish plus
// that length (at most 50 years on each side, logged when cut), a bounded
// rule over its whole extent. Exceptions are listed once each, by ascending
// day number (days after 1899-12-30); days before 1899-12-31 have none and
// are left out.
std::string calendar_data(const Calendar& calendar, DateTime projectStart, DateTime projectFinish);

// The same with the storepoint's project start and project finish.
std::string calendar_data(const Calendar& calendar, const Storepoint& storepoint);

} // namespace tvx::xer
