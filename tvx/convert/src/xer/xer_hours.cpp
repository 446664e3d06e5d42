/*
 * Turns hour counts into whole spans of a requested unit, using the hours per day of a calendar.
 * Seconds to days are computed directly; weeks, months and years go through whole days and a
 * reference date.
 */
#include "tvx/convert/xer/xer_hours.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace tvx {
namespace {

// Limits the value before the cast, since converting a double outside the int32 range is
// undefined. NaN and infinities become 0.
std::int32_t rounded_span_count(double value) {
  if (!std::isfinite(value)) {
    return 0;
  }
  const double rounded = std::round(value);
  constexpr double low = std::numeric_limits<std::int32_t>::min();
  constexpr double high = std::numeric_limits<std::int32_t>::max();
  if (rounded <= low) {
    return std::numeric_limits<std::int32_t>::min();
  }
  if (rounded >= high) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(rounded);
}

} // namespace

double hours_per_day_of(const Calendar* calendar, const XerHoursPerDay& hoursPerDay) {
  const auto found = hoursPerDay.find(calendar);
  return found == hoursPerDay.end() ? xer_default_hours_per_day : found->second;
}

BaseSpan xer_hours_to_span(double hours, double hoursPerDay, BaseUnit unit, DateTime reference) {
  if (!std::isfinite(hoursPerDay) || hoursPerDay <= 0.0) {
    hoursPerDay = xer_default_hours_per_day;
  }
  switch (unit) {
  case BaseUnit::Seconds:
    return BaseSpan{rounded_span_count(hours * 3600.0), unit};
  case BaseUnit::Minutes:
    return BaseSpan{rounded_span_count(hours * 60.0), unit};
  case BaseUnit::Hours:
    return BaseSpan{rounded_span_count(hours), unit};
  case BaseUnit::Days:
    // Halves round away from zero: 20 hours at 8 per day are 2.5 days and become 3.
    return BaseSpan{rounded_span_count(hours / hoursPerDay), unit};
  case BaseUnit::Weeks:
  case BaseUnit::Months:
  case BaseUnit::Years:
    break;
  }
  const BaseSpan days{rounded_span_count(hours / hoursPerDay), BaseUnit::Days};
  // The one use of the reference (the units xer_span_needs_reference names).
  if (reference.is_special()) {
    // Without a usable reference a fixed Monday stands in, so equal input gives equal spans.
    reference = DateTime(boost::gregorian::date(2000, 1, 3));
  }
  try {
    return convert_span(days, unit, reference);
  } catch (const std::exception&) {
    // A conversion that throws gives a zero span in the requested unit.
    return BaseSpan{0, unit};
  }
}

bool xer_span_needs_reference(BaseUnit unit) {
  return unit == BaseUnit::Weeks || unit == BaseUnit::Months || unit == BaseUnit::Years;
}

} // namespace tvx
