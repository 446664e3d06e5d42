/*
 * Steps a time back by one microsecond, leaving special values as they are.
 */
#include "tvx/core/time/ticks.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace tvx {

DateTime one_tick_before(DateTime time) {
  return time.is_special() ? time : time - boost::posix_time::microseconds(1);
}

} // namespace tvx
