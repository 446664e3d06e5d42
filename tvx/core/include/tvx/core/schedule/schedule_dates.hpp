#pragma once

#include "tvx/core/time/span.hpp"
#include "tvx/core/time/ticks.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace tvx {

// Not-a-date-time is a missing date (an activity whose calendar has no
// working time at all) and never decides a comparison. The infinities are
// real bounds: a date beyond the end of the date range (a duration or lag
// that runs past it, a calendar search that found no working time before it)
// is +infinity, later than every date, and one before its start -infinity.
// Apart from not-a-date-time the library orders date-times as their tick
// counts (the infinities at the ends of the count's range), so two dates
// that are not missing are compared as counts, without the library's
// special-value checks.

// The later of two dates, a missing one left out; negative infinity when
// both are missing.
inline DateTime later_date(DateTime a, DateTime b) {
  if (a.is_not_a_date_time()) {
    return b.is_not_a_date_time() ? DateTime(boost::posix_time::neg_infin) : b;
  }
  if (b.is_not_a_date_time()) {
    return a;
  }
  return tick_count(b) > tick_count(a) ? b : a;
}

// The earlier of two dates, a missing one left out; positive infinity when
// both are missing.
inline DateTime earlier_date(DateTime a, DateTime b) {
  if (a.is_not_a_date_time()) {
    return b.is_not_a_date_time() ? DateTime(boost::posix_time::pos_infin) : b;
  }
  if (b.is_not_a_date_time()) {
    return a;
  }
  return tick_count(b) < tick_count(a) ? b : a;
}

} // namespace tvx
