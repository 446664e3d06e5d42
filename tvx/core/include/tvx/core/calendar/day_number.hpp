#pragma once

// Day numbers of date-times as the working-day index counts them, computed
// without the date library's conversion to year, month and day, which throws
// past 9999-12-31 (the midnight that ends that day is a date a schedule run
// may well reach).

#include "tvx/core/calendar/working_day_index.hpp"
#include "tvx/core/time/ticks.hpp"

#include <cstdint>

namespace tvx {

inline std::int64_t day_number_of(DateTime t) {
  return WorkingDayIndex::firstSupportedDay() + floor_div((t - date_time_epoch()).ticks(), ticks_per_day);
}

inline DateTime midnight_of_day(std::int64_t day) {
  return date_time_epoch() +
         boost::posix_time::microseconds((day - WorkingDayIndex::firstSupportedDay()) * ticks_per_day);
}

} // namespace tvx
