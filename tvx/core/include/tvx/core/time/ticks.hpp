#pragma once

// Time arithmetic in ticks (microseconds, the resolution of DateTime): the
// lengths of the fixed units, flooring division, and the instants every part
// of the model steps between.

#include "tvx/core/time/base_unit.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/time/year_range.hpp"

#include <cstdint>
#include <optional>

namespace tvx {

inline constexpr std::int64_t ticks_per_second = 1'000'000;
inline constexpr std::int64_t ticks_per_minute = 60 * ticks_per_second;
inline constexpr std::int64_t ticks_per_hour = 60 * ticks_per_minute;
inline constexpr std::int64_t ticks_per_day = 24 * ticks_per_hour;
inline constexpr std::int64_t ticks_per_week = 7 * ticks_per_day;

// One day and one tick as durations, for stepping date-times directly.
inline const boost::posix_time::time_duration one_day = boost::posix_time::hours(24);
inline const boost::posix_time::time_duration one_tick = boost::posix_time::microseconds(1);

// The length of one unit of fixed length (Seconds to Weeks); none for Months
// and Years, whose length depends on where they are counted, or for a value
// outside the enumeration.
constexpr std::optional<std::int64_t> unit_ticks(BaseUnit unit) {
  switch (unit) {
  case BaseUnit::Seconds:
    return ticks_per_second;
  case BaseUnit::Minutes:
    return ticks_per_minute;
  case BaseUnit::Hours:
    return ticks_per_hour;
  case BaseUnit::Days:
    return ticks_per_day;
  case BaseUnit::Weeks:
    return ticks_per_week;
  default:
    return std::nullopt;
  }
}

// Division rounding toward negative infinity (b != 0).
constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The instant of a count of the date library's ticks: counted from midnight
// at the start of its day number 0, so every midnight is a multiple of
// ticks_per_day.
inline DateTime from_tick_count(std::int64_t count) { return DateTime(DateTime::time_rep_type(count)); }

// The instant as the date library's count of ticks, from_tick_count's
// inverse. For ordinary instants (not special values) they give exactly the
// library's arithmetic without its special-value checks: t - u lasts
// tick_count(t) - tick_count(u) ticks and t + d is
// from_tick_count(tick_count(t) + d.ticks()). The difference from the
// instant of count 0 is the count itself and cannot overflow; a special
// value gives the library's count of it (as date_time_order_key).
// The count is read as the library keeps it, without the special-value
// checks of its subtraction: the scheduler asks for it millions of times.
inline std::int64_t tick_count(DateTime time) {
  // The library's count is a protected member; a pointer to it may be formed
  // in a derived class and applied to any date-time.
  struct Count : DateTime {
    static std::int64_t of(const DateTime& t) { return (t.*&Count::time_).time_count(); }
  };
  return Count::of(time);
}

// 00:00 of 1 January 1400, the first instant the model keeps.
inline DateTime date_time_epoch() { return from_tick_count(first_supported_day_number * ticks_per_day); }

// Date-times as sortable integers: minus infinity first, then every instant
// in time order (the ticks from date_time_epoch), then not-a-date-time, then
// plus infinity. The date library gives a special value's difference as the
// special duration whose ticks place it so.
inline std::int64_t date_time_order_key(DateTime time) { return (time - date_time_epoch()).ticks(); }

// The instant one tick before the date-time: the last instant of a period
// that ends there. Special values come back unchanged.
DateTime one_tick_before(DateTime time);

// 00:00 of the date-time's day. Special values come back unchanged. The
// time of day is the remainder of the tick count, as the library computes it,
// not the date: the library's year, month and day throw past 9999-12-31, and
// the midnight that ends that day is a real date.
inline DateTime midnight_of(DateTime time) {
  if (time.is_special()) {
    return time;
  }
  const std::int64_t count = tick_count(time);
  return from_tick_count(count - count % ticks_per_day);
}

// The weekday of an ordinary instant as the date library numbers it, Sunday
// 0 to Saturday 6, from its day number (day 0 was a Monday) without making
// its year, month and day first. Not for special values.
inline int weekday_number(DateTime time) {
  return static_cast<int>((floor_div(tick_count(time), ticks_per_day) % 7 + 8) % 7);
}

// Whether two ordinary instants fall on the same day. Not for special values.
inline bool same_day(DateTime a, DateTime b) {
  return floor_div(tick_count(a), ticks_per_day) == floor_div(tick_count(b), ticks_per_day);
}

} // namespace tvx
