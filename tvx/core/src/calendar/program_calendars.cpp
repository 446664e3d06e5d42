/*
 * Provides two shared calendars, each built on its first call and returned by reference.
 */
#include "tvx/core/calendar/program_calendars.hpp"

namespace tvx {

Calendar& blank_calendar() {
  static Calendar calendar("<blank>");
  return calendar;
}

Calendar& seven_day_calendar() {
  static Calendar calendar("7 day calendar");
  return calendar;
}

} // namespace tvx
