#include "tvx/core/calendar/daily.hpp"

namespace tvx {

Daily::Daily(Date first, Date end, std::int32_t interval, std::uint32_t count)
    : NonWork(DateTime(first), DateTime(end), interval, count) {}

std::unique_ptr<NonWork> Daily::clone() const { return std::make_unique<Daily>(*this); }

bool Daily::intersects(DateTime first, DateTime last) const {
  // A rule with a single occurrence covers the whole date of its start, like
  // every other occurrence of a daily rule.
  return intersectsEvery(first, last, interval());
}

std::optional<NonWork::DayStride> Daily::dayStride() const {
  if (start().is_special()) {
    return std::nullopt;
  }
  return DayStride{dayNumberOf(start()), interval()};
}

NonWork::DayReach Daily::dayReach() const { return dayReachEvery(interval()); }

bool Daily::equals(const NonWork& other) const {
  return dynamic_cast<const Daily*>(&other) != nullptr && NonWork::equals(other);
}

} // namespace tvx
