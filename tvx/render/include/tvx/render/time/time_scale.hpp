#pragma once

// Dates on the horizontal axis of every timescaled scene: the instant shown
// at content x = 0 and the content pixels per 24 hours.

#include "tvx/core/time/base_unit.hpp"
#include "tvx/core/time/span.hpp"

#include <cstdint>
#include <utility>

namespace tvx::render {

struct TimeScale {
  DateTime origin;
  double pixelsPerDay = 1.0;

  // Whole seconds from the origin (truncated toward zero) times pixels per
  // second. 0 when either end is not a date.
  double toX(const DateTime& time) const;
  // The origin plus floor(x / pixelsPerDay) whole days, keeping the origin's
  // time of day; a special value when that leaves the calendar.
  DateTime toDate(double x) const;
  // The x of the start of the date's day, at whole-day resolution.
  double toDayX(const DateTime& time) const;
  // Indices of the base units visible between two content x positions.
  std::pair<std::int32_t, std::int32_t> unitRange(BaseUnit unit, double left, double right) const;
};

// The start of the unit holding the date-time (weeks start on Monday).
// Special values and units outside the enumeration come back unchanged.
DateTime floor_to_unit(BaseUnit unit, const DateTime& time);

} // namespace tvx::render
