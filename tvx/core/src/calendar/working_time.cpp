// The working-time arithmetic of tvx::Calendar.
//
// Rules are whole days, so for the units Seconds to Days a unit is working
// exactly when the day that holds it is working: all of these answers come
// from the calendar's index of working days. Units of Weeks, Months and Years
// are all working and follow the grid that begins at the origin.

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/day_number.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/time/time_errors.hpp"

#include "tvx/core/utilities/clamp_to_int32.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace tvx {

namespace {

namespace pt = boost::posix_time;

void check_unit(BaseUnit unit) {
  if (!is_valid_base_unit(unit)) {
    throw_invalid_unit();
  }
}

bool within_day(BaseUnit unit) { return unit <= BaseUnit::Days; }

// The length of a unit that fits in a day (the callers check within_day).
std::int64_t day_unit_ticks(BaseUnit unit) { return *unit_ticks(unit); }

// Days and ticks of real time points counted from the first supported day,
// without the date library's conversions to year, month and day.
std::int64_t epoch_day() {
  static const std::int64_t value = WorkingDayIndex::firstSupportedDay();
  return value;
}

std::int64_t day_of(DateTime t) { return epoch_day() + floor_div((t - date_time_epoch()).ticks(), ticks_per_day); }

std::int64_t tick_of_day(DateTime t) {
  const std::int64_t ticks = (t - date_time_epoch()).ticks();
  return ticks - floor_div(ticks, ticks_per_day) * ticks_per_day;
}

DateTime time_at(std::int64_t day, std::int64_t tick) {
  return date_time_epoch() + pt::microseconds((day - epoch_day()) * ticks_per_day + tick);
}

DateTime infinity(bool forward) { return DateTime(forward ? pt::pos_infin : pt::neg_infin); }

} // namespace

void Calendar::noteSearchLimit(DateTime from) const {
  if (search_limit_logged_) {
    return;
  }
  search_limit_logged_ = true;
  // The date library writes no date outside its years 1400..9999, and a
  // search may start at the midnight that ends 9999-12-31.
  const std::int64_t day = day_of(from);
  const std::string when = day > WorkingDayIndex::lastSupportedDay()    ? "the end of 9999-12-31"
                           : day < WorkingDayIndex::firstSupportedDay() ? "the start of 1400-01-01"
                                                                        : pt::to_simple_string(from);
  TVX_LOG_WARN("Calendar '{}' has no working time within 50 years of {}; the date is taken as missing", name_,
               when);
}

void Calendar::ensureOrigin(DateTime t) const {
  if (!origin_.is_not_a_date_time() || t.is_special()) {
    return;
  }
  const std::int64_t day = day_of(t);
  const auto working = days_.nextWorkingDay(day);
  if (!working) {
    // Nothing works: the grid of the units that ignore the rules still needs
    // an origin.
    noteSearchLimit(t);
  }
  origin_ = midnight_of_day(working.value_or(day));
  for (int unit = 0; unit < base_unit_count; ++unit) {
    start_caches_[static_cast<std::size_t>(unit)] = RealStartCache(static_cast<BaseUnit>(unit), origin_);
  }
}

std::optional<DateTime> Calendar::unitStart(std::int64_t index, BaseUnit unit) const {
  if (unit == BaseUnit::Weeks) {
    const std::int64_t days = index * 7;
    if (days > WorkingDayIndex::lastSupportedDay() - WorkingDayIndex::firstSupportedDay() ||
        -days > WorkingDayIndex::lastSupportedDay() - WorkingDayIndex::firstSupportedDay()) {
      return std::nullopt;
    }
    return add_span(origin_, BaseSpan{clamp_to_int32(index), unit});
  }
  // Months and Years: the date must stay within the years 1400..9999.
  const std::int64_t months = unit == BaseUnit::Years ? index * 12 : index;
  const Date origin_date = origin_.date();
  const std::int64_t year = floor_div(std::int64_t{origin_date.year()} * 12 + (origin_date.month() - 1) + months, 12);
  if (year < 1400 || year > 9999) {
    return std::nullopt;
  }
  return start_caches_[static_cast<std::size_t>(unit)].at(clamp_to_int32(index));
}

std::int64_t Calendar::unitIndexOf(DateTime t, BaseUnit unit) const {
  if (unit == BaseUnit::Weeks) {
    return floor_div(day_of(t) - day_of(origin_), 7);
  }
  // The unit that holds t: calendar stepping from the origin, then moved so
  // that start(i) <= t < start(i + 1).
  std::int64_t index = span_between(origin_, t, unit).count;
  for (auto start = unitStart(index, unit); start && *start > t; start = unitStart(index, unit)) {
    --index;
  }
  for (auto next = unitStart(index + 1, unit); next && *next <= t; next = unitStart(index + 1, unit)) {
    ++index;
  }
  return index;
}

std::optional<Calendar::DayTime> Calendar::skipForward(DayTime t, BaseUnit unit) const {
  const std::int64_t length = day_unit_ticks(unit);
  const std::int64_t limit = t.day + WorkingDayIndex::search_limit_days;
  for (;;) {
    // The one-unit period from t holds the day of t and, when it runs past
    // midnight, the next day.
    const std::int64_t first_day = t.day;
    const std::int64_t last_day = t.day + (t.tick + length - 1) / ticks_per_day;
    if (last_day > WorkingDayIndex::lastSupportedDay()) {
      return std::nullopt;
    }
    std::optional<std::int64_t> next;
    if (!days_.isWorking(last_day)) {
      next = days_.nextWorkingDay(last_day + 1);
    } else if (!days_.isWorking(first_day)) {
      next = days_.nextWorkingDay(first_day + 1);
    } else {
      return t;
    }
    if (!next) {
      return std::nullopt;
    }
    // The first of t + k units that begins on or after that working day.
    const std::int64_t gap = (*next - t.day) * ticks_per_day - t.tick;
    const std::int64_t tick = t.tick + (gap + length - 1) / length * length;
    t = DayTime{t.day + tick / ticks_per_day, tick % ticks_per_day};
    if (t.day > limit) {
      return std::nullopt;
    }
  }
}

std::optional<Calendar::DayTime> Calendar::skipBackward(DayTime t, BaseUnit unit) const {
  const std::int64_t length = day_unit_ticks(unit);
  const std::int64_t limit = t.day - WorkingDayIndex::search_limit_days;
  for (;;) {
    // The one-unit period that ends at t: its first and its last instant.
    const std::int64_t first_day = t.day + floor_div(t.tick - length, ticks_per_day);
    const std::int64_t last_day = t.day + floor_div(t.tick - 1, ticks_per_day);
    if (first_day < WorkingDayIndex::firstSupportedDay()) {
      return std::nullopt;
    }
    std::optional<std::int64_t> previous;
    if (!days_.isWorking(first_day)) {
      previous = days_.previousWorkingDay(first_day - 1);
    } else if (!days_.isWorking(last_day)) {
      previous = days_.previousWorkingDay(last_day - 1);
    } else {
      return t;
    }
    if (!previous) {
      return std::nullopt;
    }
    // The last of t - k units that ends by the midnight after that working day.
    const std::int64_t gap = (t.day - (*previous + 1)) * ticks_per_day + t.tick;
    const std::int64_t tick = t.tick - (gap + length - 1) / length * length;
    t = DayTime{t.day + floor_div(tick, ticks_per_day), tick - floor_div(tick, ticks_per_day) * ticks_per_day};
    if (t.day < limit) {
      return std::nullopt;
    }
  }
}

DateTime Calendar::addWorkingTime(DateTime t, BaseSpan n) const {
  check_unit(n.unit);
  if (t.is_special()) {
    return t;
  }
  const bool forward = n.count >= 0;
  if (!within_day(n.unit)) {
    // No rule reaches these units: every unit is working.
    ensureOrigin(t);
    const auto start = unitStart(unitIndexOf(t, n.unit) + n.count, n.unit);
    if (!start) {
      if (n.unit == BaseUnit::Weeks) {
        return infinity(forward);
      }
      throw_year_out_of_range();
    }
    return *start;
  }
  const auto skipped = skipForward(DayTime{day_of(t), tick_of_day(t)}, n.unit);
  if (!skipped) {
    noteSearchLimit(t);
    return infinity(true);
  }
  ensureOrigin(midnight_of_day(skipped->day));
  // Units are numbered within working days: the ordinal of a unit is its
  // day's working ordinal times the units per day plus its place in the day.
  const std::int64_t length = day_unit_ticks(n.unit);
  const std::int64_t per_day = ticks_per_day / length;
  const std::int64_t ordinal = days_.ordinalAtOrAfter(skipped->day) * per_day + skipped->tick / length;
  const std::int64_t target = ordinal + n.count;
  const std::int64_t day_ordinal = floor_div(target, per_day);
  const auto day = days_.dayOfOrdinal(day_ordinal, skipped->day);
  if (!day) {
    noteSearchLimit(t);
    return infinity(forward);
  }
  return time_at(*day, (target - day_ordinal * per_day) * length);
}

DateTime Calendar::finishFromStart(DateTime t, BaseSpan n) const {
  check_unit(n.unit);
  if (t.is_special()) {
    return t;
  }
  const std::int32_t before = n.count == std::numeric_limits<std::int32_t>::min() ? n.count : n.count - 1;
  const DateTime start = addWorkingTime(t, BaseSpan{before, n.unit});
  if (start.is_special()) {
    return start;
  }
  return add_span(start, BaseSpan{1, n.unit});
}

DateTime Calendar::finishLastInstant(DateTime t, BaseSpan n) const {
  const DateTime finish = finishFromStart(t, n);
  return finish.is_special() ? finish : finish - pt::microseconds(1);
}

DateTime Calendar::nextWorkingStart(DateTime t, BaseUnit unit) const { return addWorkingTime(t, BaseSpan{0, unit}); }

DateTime Calendar::nextWorkingEnd(DateTime t, BaseUnit unit) const {
  const DateTime start = addWorkingTime(t, BaseSpan{0, unit});
  return start.is_special() ? start : add_span(start, BaseSpan{1, unit});
}

DateTime Calendar::previousWorkingEnd(DateTime t, BaseUnit unit) const {
  check_unit(unit);
  if (t.is_special() || !within_day(unit)) {
    return t;
  }
  const auto stepped = skipBackward(DayTime{day_of(t), tick_of_day(t)}, unit);
  if (!stepped) {
    noteSearchLimit(t);
    return infinity(false);
  }
  return time_at(stepped->day, stepped->tick);
}

BaseSpan Calendar::workingDuration(const Period& period) const {
  return workingDuration(period.start, period.finish, period.span.unit);
}

BaseSpan Calendar::workingDuration(DateTime start, DateTime finish, BaseUnit unit) const {
  check_unit(unit);
  if (start.is_special() || finish.is_special()) {
    return BaseSpan{0, unit};
  }
  const std::int64_t start_day = day_of(start);
  const std::int64_t finish_day = day_of(finish);
  const std::int64_t low = std::min(start_day, finish_day);
  const std::int64_t high = std::max(start_day, finish_day);
  ensureOrigin(midnight_of_day(low));
  std::int64_t count = 0;
  if (within_day(unit)) {
    count = days_.countWorking(low, high) * (ticks_per_day / day_unit_ticks(unit));
  } else {
    count = span_between(midnight_of_day(low), midnight_of_day(high), unit).count;
  }
  return BaseSpan{clamp_to_int32(finish < start ? -count : count), unit};
}

WorkMask Calendar::workMask(const Period& period) const {
  const BaseUnit unit = period.span.unit;
  check_unit(unit);
  if (period.start.is_special() || period.finish.is_special()) {
    return WorkMask(period.start, unit);
  }
  const DateTime low = std::min(period.start, period.finish);
  const DateTime high = std::max(period.start, period.finish);
  ensureOrigin(low);
  const std::int64_t length = span_between(low, high, unit).count;
  WorkMask result(low, unit, static_cast<std::size_t>(std::max<std::int64_t>(length, 0)));
  if (length <= 0) {
    return result;
  }
  if (!within_day(unit)) {
    result.bits().set();
    return result;
  }
  const std::int64_t first_day = day_of(low);
  if (unit == BaseUnit::Days) {
    return days_.cover(first_day, first_day + length).slice(low, high);
  }
  // Units within days: bit j stands for the unit that begins j units after
  // the one holding `low`, working when its day is.
  const std::int64_t per_day = ticks_per_day / day_unit_ticks(unit);
  const std::int64_t first_unit = tick_of_day(low) / day_unit_ticks(unit);
  const std::int64_t days = (first_unit + length - 1) / per_day + 1;
  days_.cover(first_day, first_day + days);
  for (std::int64_t d = 0; d < days; ++d) {
    if (!days_.isWorking(first_day + d)) {
      continue;
    }
    const std::int64_t from = std::max<std::int64_t>(d * per_day - first_unit, 0);
    const std::int64_t to = std::min<std::int64_t>((d + 1) * per_day - first_unit, length);
    result.bits().set(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), true);
  }
  return result;
}

} // namespace tvx
