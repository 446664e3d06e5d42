#include "tvx/core/time/date_time_hash.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

namespace tvx {

std::uint64_t hash_value_ptime(const DateTime& t) {
  // The special values carry their special representation in both parts.
  const auto day = static_cast<std::uint32_t>(t.date().day_number());
  const auto microseconds = static_cast<std::uint64_t>(t.time_of_day().ticks());
  // Nanoseconds as a signed 64-bit product; unsigned arithmetic gives the
  // same bits without overflow.
  const std::uint64_t nanoseconds = microseconds * 1000U;
  return hash_combine_64(hash_combine_64(0, fnv1a_64(day, 4)), fnv1a_64(nanoseconds, 8));
}

std::uint64_t hash_value_period(const boost::posix_time::time_period& p) {
  return hash_combine_64(hash_combine_64(0, hash_value_ptime(p.begin())), hash_value_ptime(p.end()));
}

} // namespace tvx
