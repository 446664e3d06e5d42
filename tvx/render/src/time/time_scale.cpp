/*
 * Converts between instants and horizontal pixels counted from an origin, and floors instants to
 * the start of a unit. toX keeps the time of day to the second, while toDayX compares calendar
 * dates only. The way back from pixels goes through day_count and plus_days, so an extreme
 * position ends in a clamped count or not_a_date_time instead of an exception.
 */
#include "tvx/render/time/time_scale.hpp"

#include "tvx/core/time/ticks.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tvx::render {
namespace {

// A whole-day count clamped to 32 bits (NaN counts as 0).
std::int32_t day_count(double days) {
  // Clamping does not remove NaN, and converting NaN or an out-of-range double to an integer is
  // undefined.
  if (std::isnan(days)) {
    return 0;
  }
  constexpr double lowest = std::numeric_limits<std::int32_t>::min();
  constexpr double highest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(days, lowest, highest));
}

DateTime plus_days(const DateTime& origin, std::int32_t days) {
  try {
    return add_span(origin, BaseSpan{days, BaseUnit::Days});
  } catch (const std::exception&) {
    return DateTime(boost::posix_time::not_a_date_time);
  }
}

} // namespace

double TimeScale::toX(const DateTime& time) const {
  if (time.is_special() || origin.is_special()) {
    return 0.0;
  }
  // Integer division drops fractions of a second. At 100 pixels per day, noon after a midnight
  // origin is 43200 seconds, which gives x = 50.
  const std::int64_t seconds = (time - origin).total_microseconds() / ticks_per_second;
  return static_cast<double>(seconds) * (pixelsPerDay / 86400.0);
}

DateTime TimeScale::toDate(double x) const { return plus_days(origin, day_count(std::floor(x / pixelsPerDay))); }

double TimeScale::toDayX(const DateTime& time) const {
  if (time.is_special() || origin.is_special()) {
    return 0.0;
  }
  const auto days = static_cast<double>(time.date().day_number()) - static_cast<double>(origin.date().day_number());
  return days * pixelsPerDay;
}

std::pair<std::int32_t, std::int32_t> TimeScale::unitRange(BaseUnit unit, double left, double right) const {
  // Rounding outwards covers partly visible days. At 10 pixels per day, 25 to 61 becomes days 2 to
  // 7, and the extra one on the upper end makes the day range 2 to 8.
  const DateTime first = plus_days(origin, day_count(std::floor(left / pixelsPerDay)));
  const DateTime last = plus_days(origin, day_count(std::ceil(right / pixelsPerDay)));
  return {span_between(origin, first, unit).count, span_between(origin, last, unit).count + 1};
}

DateTime floor_to_unit(BaseUnit unit, const DateTime& time) {
  if (time.is_special()) {
    return time;
  }
  const boost::gregorian::date day = time.date();
  const boost::posix_time::time_duration of_day = time.time_of_day();
  switch (unit) {
  case BaseUnit::Seconds:
    return DateTime(day, boost::posix_time::seconds(of_day.total_seconds()));
  case BaseUnit::Minutes:
    // Dividing the seconds of the whole day keeps the hours: 10:45:30 is 38730 seconds, so 645
    // minutes, or 10:45.
    return DateTime(day, boost::posix_time::minutes(of_day.total_seconds() / 60));
  case BaseUnit::Hours:
    return DateTime(day, boost::posix_time::hours(of_day.hours()));
  case BaseUnit::Days:
    return DateTime(day);
  case BaseUnit::Weeks:
    // Weeks start on Monday. Boost numbers Sunday as 0, so Sunday steps back (0 + 6) % 7 = 6 days
    // and Monday steps back none.
    return DateTime(day - boost::gregorian::days((day.day_of_week().as_number() + 6) % 7));
  case BaseUnit::Months:
    return DateTime(boost::gregorian::date(day.year(), day.month(), 1));
  case BaseUnit::Years:
    return DateTime(boost::gregorian::date(day.year(), 1, 1));
  }
  return time;
}

} // namespace tvx::render
