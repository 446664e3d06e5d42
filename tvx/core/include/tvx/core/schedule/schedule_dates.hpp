#pragma once

#include "tvx/core/time/span.hpp"
#include "tvx/core/time/ticks.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace tvx {

// The scheduler treats every special value (not-a-date-time, either
// infinity) as a missing date: a calendar search that found no working time
// gives one, and it must not decide a comparison.

// The later of two dates, a missing one left out; negative infinity when
// both are missing.
inline DateTime later_date(DateTime a, DateTime b) {
  if (a.is_special()) {
    return b.is_special() ? DateTime(boost::posix_time::neg_infin) : b;
  }
  if (b.is_special()) {
    return a;
  }
  return b > a ? b : a;
}

// The earlier of two dates, a missing one left out; positive infinity when
// both are missing.
inline DateTime earlier_date(DateTime a, DateTime b) {
  if (a.is_special()) {
    return b.is_special() ? DateTime(boost::posix_time::pos_infin) : b;
  }
  if (b.is_special()) {
    return a;
  }
  return b < a ? b : a;
}

} // namespace tvx
