#pragma once

#include "tvx/core/calendar/non_work.hpp"

#include <cstdint>
#include <memory>

namespace tvx {

// One weekday of every week, without start or end: the weekly days off of the
// built-in calendars. `start` is -infinity, `until` +infinity, `interval` 1
// and `count` 0; none of them is consulted.
class InternalWeekly final : public NonWork {
public:
  // 0 Sunday, 1 Monday ... 6 Saturday. Another value is stored as given and
  // makes the rule throw std::out_of_range when asked.
  explicit InternalWeekly(std::uint16_t weekday);
  InternalWeekly(const InternalWeekly& other) = default;
  InternalWeekly(InternalWeekly&& other) noexcept = default;

  std::uint16_t weekday() const { return weekday_; }
  bool setWeekday(std::uint16_t weekday);

  std::unique_ptr<NonWork> clone() const override;
  bool intersects(DateTime first, DateTime last) const override;
  std::optional<DayStride> dayStride() const override;

protected:
  bool equals(const NonWork& other) const override;

private:
  std::uint16_t weekday_;
};

} // namespace tvx
