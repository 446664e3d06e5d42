#pragma once

#include "tvx/core/calendar/non_work.hpp"

#include <cstdint>
#include <memory>

namespace tvx {

// Every `interval` days from the date of `start`: start's date + k * interval days.
class Daily final : public NonWork {
public:
  // The rule's days lie from `first` up to, not including, `end`.
  Daily(Date first, Date end, std::int32_t interval, std::uint32_t count);
  Daily(const Daily& other) = default;
  Daily(Daily&& other) noexcept = default;

  std::unique_ptr<NonWork> clone() const override;
  bool intersects(DateTime first, DateTime last) const override;
  std::optional<DayStride> dayStride() const override;
  DayReach dayReach() const override;

protected:
  bool equals(const NonWork& other) const override;
};

} // namespace tvx
