#include "tvx/core/schedule/working_time_between.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/time/ticks.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tvx {

namespace {

Period period_of(DateTime from, DateTime to, BaseUnit unit) {
  // The calendar reads only the two ends and the unit of a period.
  Period period;
  period.start = from;
  period.finish = to;
  period.span = BaseSpan{0, unit};
  return period;
}

// The whole units of the instant's day that lie before it, when that day
// is working.
std::int64_t units_before(Calendar& calendar, DateTime t, BaseUnit unit) {
  const std::int64_t ticks = t.time_of_day().ticks();
  if (ticks == 0) {
    return 0;
  }
  const DateTime midnight = midnight_of(t);
  const bool working =
      calendar.workingDuration(period_of(midnight, midnight + boost::posix_time::hours(24), BaseUnit::Days)).count > 0;
  return working ? ticks / *unit_ticks(unit) : 0;  // units below a day
}

} // namespace

BaseSpan working_time_between(Calendar& calendar, DateTime from, DateTime to, BaseUnit unit) {
  if (unit >= BaseUnit::Days || from.is_special() || to.is_special() ||
      (from.time_of_day().ticks() == 0 && to.time_of_day().ticks() == 0)) {
    return calendar.workingDuration(period_of(from, to, unit));
  }
  const bool reversed = to < from;
  const DateTime low = reversed ? to : from;
  const DateTime high = reversed ? from : to;
  std::int64_t count = calendar.workingDuration(period_of(midnight_of(low), midnight_of(high), unit)).count;
  count += units_before(calendar, high, unit) - units_before(calendar, low, unit);
  count = std::clamp<std::int64_t>(reversed ? -count : count, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
  return BaseSpan{static_cast<std::int32_t>(count), unit};
}

} // namespace tvx
