/*
 * Gives a calendar its state before a file's values are read over it: the XML form leaves each day
 * to the base calendar, the MPX form is a base calendar with working hours of its own.
 */
#include "tvx/convert/mpp/calendar.hpp"

namespace mpp {

void set_xml_calendar_defaults(calendar& value) {
  value.uid = -1;
  value.name = "Standard";
  value.is_base_calendar = false;
  value.base_calendar_uid = -1;
  for (calendar_day& day : value.week_days) {
    day = calendar_day{};
    day.day_working = day_as_base_calendar;
  }
}

void set_mpx_calendar_defaults(calendar& value, std::int32_t uid) {
  value.uid = uid;
  value.is_base_calendar = true;
  value.base_calendar_uid = -1;
  // Index 0 is Sunday and 6 is Saturday. The other days work 08:00 to 12:00 and 13:00 to 17:00,
  // which makes 8 hours a day and 40 a week.
  for (std::size_t weekday = 0; weekday < value.week_days.size(); ++weekday) {
    calendar_day& day = value.week_days[weekday];
    day = calendar_day{};
    if (weekday == 0 || weekday == 6) {
      day.day_working = day_non_working;
      continue;
    }
    day.day_working = day_is_working;
    day.working_time_count = 2;
    day.working_times[0] = {duration{false, 8 * 3600, false}, duration{false, 12 * 3600, false}};
    day.working_times[1] = {duration{false, 13 * 3600, false}, duration{false, 17 * 3600, false}};
  }
}

} // namespace mpp
