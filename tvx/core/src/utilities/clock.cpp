/*
 * Supplies the current time through a replaceable clock shared by the whole process. The free
 * functions load the clock from one atomic slot on each call, so a replacement takes effect from
 * the next call on.
 */
#include "tvx/core/utilities/clock.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <atomic>

namespace tvx {

namespace {

std::shared_ptr<const Clock> make_system_clock() {
  static const auto system = std::make_shared<const SystemClock>();
  return system;
}

std::atomic<std::shared_ptr<const Clock>>& clock_slot() {
  static std::atomic<std::shared_ptr<const Clock>> slot{make_system_clock()};
  return slot;
}

} // namespace

boost::posix_time::ptime SystemClock::localNow() const {
  return boost::posix_time::microsec_clock::local_time();
}

boost::posix_time::ptime SystemClock::universalNow() const {
  return boost::posix_time::microsec_clock::universal_time();
}

// Returns the clock that was installed before, so a caller can put it back later; null installs
// the system clock, so the slot is never empty.
std::shared_ptr<const Clock> set_clock(std::shared_ptr<const Clock> clock) {
  if (!clock) {
    clock = make_system_clock();
  }
  return clock_slot().exchange(std::move(clock));
}

std::shared_ptr<const Clock> current_clock() { return clock_slot().load(); }

boost::posix_time::ptime local_now() { return current_clock()->localNow(); }

boost::posix_time::ptime universal_now() { return current_clock()->universalNow(); }

boost::posix_time::ptime local_now_to_the_second() {
  const boost::posix_time::ptime now = local_now();
  // Special values have no time of day to truncate.
  if (now.is_special()) {
    return now;
  }
  return boost::posix_time::ptime(now.date(), boost::posix_time::seconds(now.time_of_day().total_seconds()));
}

boost::gregorian::date local_today() { return local_now().date(); }

} // namespace tvx
