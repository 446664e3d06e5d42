#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace tvx {

// A date period of an activity: its first and its last instant. Its start is
// the first instant, its finish the last instant and its next the instant one
// tick after the last, where a following period would begin. A period whose
// instants are both not-a-date-time is unset; a zero-length period at t has
// start and next t and finish t minus one tick.
using DatePeriod = boost::posix_time::time_period;

// The period [start, next): first instant start, last instant next minus one
// tick. Special values stay special.
inline DatePeriod make_date_period(boost::posix_time::ptime start, boost::posix_time::ptime next) {
  return DatePeriod(start, next);
}

// The period whose two instants are not-a-date-time. Made once: the date
// library's special-value arithmetic costs hundreds of instructions a
// period, and every new activity starts with six unset periods.
inline DatePeriod unset_date_period() {
  static const DatePeriod unset{boost::posix_time::ptime(), boost::posix_time::ptime()};
  return unset;
}

// A time point that is none of the three special values.
inline bool is_real_time(boost::posix_time::ptime t) { return !t.is_special(); }

} // namespace tvx
