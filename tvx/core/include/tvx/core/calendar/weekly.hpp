#pragma once

#include "tvx/core/calendar/non_work.hpp"

#include <cstdint>
#include <memory>

namespace tvx {

// Every `interval` weeks on start's weekday: start's date + k * 7 * interval days.
class Weekly final : public NonWork {
public:
  // The rule's days lie from `first` up to, not including, `end`.
  Weekly(Date first, Date end, std::int32_t interval, std::uint32_t count);
  Weekly(const Weekly& other) = default;
  Weekly(Weekly&& other) noexcept = default;

  std::unique_ptr<NonWork> clone() const override;
  bool intersects(DateTime first, DateTime last) const override;
  std::optional<DayStride> dayStride() const override;
  DayReach dayReach() const override;

protected:
  bool equals(const NonWork& other) const override;
};

} // namespace tvx
