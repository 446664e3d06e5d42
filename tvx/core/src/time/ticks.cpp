#include "tvx/core/time/ticks.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace tvx {

DateTime one_tick_before(DateTime time) {
  return time.is_special() ? time : time - boost::posix_time::microseconds(1);
}

// The time of day, not the date: the date library's year, month and day
// throw past 9999-12-31, and the midnight that ends that day is a real date.
DateTime midnight_of(DateTime time) { return time.is_special() ? time : time - time.time_of_day(); }

} // namespace tvx
