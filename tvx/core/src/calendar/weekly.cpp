/*
 * Makes a start date recur every interval() weeks by giving the shared day arithmetic in NonWork a
 * step of seven days per interval.
 */
#include "tvx/core/calendar/weekly.hpp"

namespace tvx {

Weekly::Weekly(Date first, Date end, std::int32_t interval, std::uint32_t count)
    : NonWork(DateTime(first), DateTime(end), interval, count) {}

std::unique_ptr<NonWork> Weekly::clone() const { return std::make_unique<Weekly>(*this); }

bool Weekly::intersects(DateTime first, DateTime last) const {
  // Widened before multiplying, since seven times a large 32-bit interval would overflow.
  return intersectsEvery(first, last, std::int64_t{7} * interval());
}

std::optional<NonWork::DayStride> Weekly::dayStride() const {
  // An infinite start gives no day to count from.
  if (start().is_special()) {
    return std::nullopt;
  }
  return DayStride{dayNumberOf(start()), std::int64_t{7} * interval()};
}

NonWork::DayReach Weekly::dayReach() const { return dayReachEvery(std::int64_t{7} * interval()); }

bool Weekly::equals(const NonWork& other) const {
  return dynamic_cast<const Weekly*>(&other) != nullptr && NonWork::equals(other);
}

} // namespace tvx
