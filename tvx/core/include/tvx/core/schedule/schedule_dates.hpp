#pragma once

#include "tvx/core/time/span.hpp"
#include "tvx/core/time/ticks.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <limits>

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

namespace schedule_dates_detail {

// The library's counts of the special values: negative infinity and
// positive infinity at the ends of the count's range, not-a-date-time just
// below positive infinity.
inline constexpr std::int64_t neg_infinity_count = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t pos_infinity_count = std::numeric_limits<std::int64_t>::max();
inline constexpr std::int64_t not_a_date_time_count = pos_infinity_count - 1;

} // namespace schedule_dates_detail

// The later of two dates, a missing one left out; negative infinity when
// both are missing. Worked on the counts alone: the passes ask millions of
// times.
[[gnu::always_inline]] inline DateTime later_date(DateTime a, DateTime b) {
  using namespace schedule_dates_detail;
  const std::int64_t x = tick_count(a);
  const std::int64_t y = tick_count(b);
  if (x == not_a_date_time_count) {
    return y == not_a_date_time_count ? from_tick_count(neg_infinity_count) : b;
  }
  if (y == not_a_date_time_count) {
    return a;
  }
  return y > x ? b : a;
}

// The earlier of two dates, a missing one left out; positive infinity when
// both are missing.
[[gnu::always_inline]] inline DateTime earlier_date(DateTime a, DateTime b) {
  using namespace schedule_dates_detail;
  const std::int64_t x = tick_count(a);
  const std::int64_t y = tick_count(b);
  if (x == not_a_date_time_count) {
    return y == not_a_date_time_count ? from_tick_count(pos_infinity_count) : b;
  }
  if (y == not_a_date_time_count) {
    return a;
  }
  return y < x ? b : a;
}

} // namespace tvx
