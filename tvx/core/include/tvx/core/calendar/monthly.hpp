/*
 * Makes one day non-working in each month the interval selects, placed by the inherited
 * day-of-month or nth-weekday options.
 */
#pragma once

#include "tvx/core/calendar/monthly_options.hpp"

#include <cstdint>
#include <memory>

namespace tvx {

// One day in every `interval`-th month from start's month.
class Monthly final : public MonthlyOptions {
public:
  Monthly(Date first, Date end, std::int32_t interval, std::uint32_t count, bool snaps_to_eom, std::uint32_t nth_dow);
  Monthly(const Monthly& other) = default;
  Monthly(Monthly&& other) noexcept = default;

  std::unique_ptr<NonWork> clone() const override;
  // Month lengths vary, so the rule offers no dayStride and a fill asks about each day.
  bool intersects(DateTime first, DateTime last) const override;

protected:
  bool equals(const NonWork& other) const override;
};

} // namespace tvx
