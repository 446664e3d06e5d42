#pragma once

#include "tvx/core/calendar/monthly_options.hpp"

#include <cstdint>
#include <memory>

namespace tvx {

// One day in start's month of every `interval`-th year from start's year.
class Yearly final : public MonthlyOptions {
public:
  Yearly(Date first, Date end, std::int32_t interval, std::uint32_t count, bool snaps_to_eom, std::uint32_t nth_dow);
  Yearly(const Yearly& other) = default;
  Yearly(Yearly&& other) noexcept = default;

  std::unique_ptr<NonWork> clone() const override;
  bool intersects(DateTime first, DateTime last) const override;

protected:
  bool equals(const NonWork& other) const override;
};

} // namespace tvx
