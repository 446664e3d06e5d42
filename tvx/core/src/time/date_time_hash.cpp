#include "tvx/core/time/date_time_hash.hpp"

#include "tvx/core/time/ticks.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

namespace tvx {

std::uint64_t hash_value_ptime(const DateTime& t) {
  std::uint32_t day = 0;
  std::uint64_t microseconds = 0;
  if (t.is_special()) {
    // The special values carry their special representation in both parts.
    day = static_cast<std::uint32_t>(t.date().day_number());
    microseconds = static_cast<std::uint64_t>(t.time_of_day().ticks());
  } else {
    // The day number and the time of day from the tick count, not from the
    // library's date, which throws outside the years 1400 to 9999 (the
    // midnight that ends 9999-12-31 is an instant the model holds).
    const std::int64_t count = tick_count(t);
    const std::int64_t days = floor_div(count, ticks_per_day);
    day = static_cast<std::uint32_t>(days);
    microseconds = static_cast<std::uint64_t>(count - days * ticks_per_day);
  }
  // Nanoseconds as a signed 64-bit product; unsigned arithmetic gives the
  // same bits without overflow.
  const std::uint64_t nanoseconds = microseconds * 1000U;
  return hash_combine_64(hash_combine_64(0, fnv1a_64(day, 4)), fnv1a_64(nanoseconds, 8));
}

std::uint64_t hash_value_period(const boost::posix_time::time_period& p) {
  return hash_combine_64(hash_combine_64(0, hash_value_ptime(p.begin())), hash_value_ptime(p.end()));
}

} // namespace tvx
