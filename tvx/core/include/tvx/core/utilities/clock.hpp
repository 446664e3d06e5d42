#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <memory>

namespace tvx {

// The one source of "now" and "today" for the whole program. Code that needs
// the time asks these functions; tests replace the clock with a fixed one.
class Clock {
public:
  virtual ~Clock() = default;
  // The wall-clock time in the local time zone, at microsecond resolution.
  virtual boost::posix_time::ptime localNow() const = 0;
  // The wall-clock time in UTC, at microsecond resolution.
  virtual boost::posix_time::ptime universalNow() const = 0;
};

// The clock of the operating system.
class SystemClock final : public Clock {
public:
  boost::posix_time::ptime localNow() const override;
  boost::posix_time::ptime universalNow() const override;
};

// Replaces the program's clock; nullptr restores the system clock. Returns the
// clock that was in place.
std::shared_ptr<const Clock> set_clock(std::shared_ptr<const Clock> clock);

// The program's clock.
std::shared_ptr<const Clock> current_clock();

boost::posix_time::ptime local_now();
boost::posix_time::ptime universal_now();
// The local time with the fraction of its second dropped, as creation times
// are kept; a special value of the clock comes back unchanged.
boost::posix_time::ptime local_now_to_the_second();
// Today's date in the local time zone.
boost::gregorian::date local_today();

} // namespace tvx
