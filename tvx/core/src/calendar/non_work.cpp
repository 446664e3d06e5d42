/*
 * Keeps the settings shared by recurring non-work rules: start, exclusive until, interval, count
 * and listeners. Derived rules answer intersects(), some of them through intersectsEvery(), which
 * works out the deciding occurrence from day numbers instead of walking the dates.
 * nonWorkPeriods() and occurrences() then ask intersects() day by day. The constructor and setters
 * keep until at least one day after start and the interval at 1 or more. Setters notify listeners
 * after a change unless the rule is suppressed.
 */
#include "tvx/core/calendar/non_work.hpp"

#include "tvx/core/calendar/day_number.hpp"
#include "tvx/core/time/ticks.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <limits>

namespace tvx {

namespace {

namespace pt = boost::posix_time;

// A quarter of the 64-bit range leaves room to add and subtract these bounds without overflow.
constexpr std::int64_t before_every_day = std::numeric_limits<std::int64_t>::min() / 4;
constexpr std::int64_t after_every_day = std::numeric_limits<std::int64_t>::max() / 4;

std::int32_t stored_interval(std::int32_t interval) {
  if (interval == 0) {
    return 1;
  }
  // The smallest int32 has no positive counterpart, so negating it would overflow.
  if (interval == std::numeric_limits<std::int32_t>::min()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return interval < 0 ? -interval : interval;
}

} // namespace

NonWork::NonWork(DateTime start, DateTime until, std::int32_t interval, std::uint32_t count)
    : start_(start), until_(until), interval_(stored_interval(interval)), count_(count) {
  const DateTime earliest_until = start_ + one_day;
  if (until_ < earliest_until) {
    until_ = earliest_until;
  }
}

// Listeners are left out, so a clone notifies nobody until it gets its own. The move constructor
// takes them along.
NonWork::NonWork(const NonWork& other)
    : unit_(other.unit_), suppressed_(other.suppressed_), start_(other.start_), until_(other.until_),
      interval_(other.interval_), count_(other.count_) {}

NonWork::NonWork(NonWork&& other) noexcept
    : unit_(other.unit_), suppressed_(other.suppressed_), start_(other.start_), until_(other.until_),
      interval_(other.interval_), count_(other.count_), listeners_(std::move(other.listeners_)) {}

bool NonWork::equals(const NonWork& other) const {
  return unit_ == other.unit_ && suppressed_ == other.suppressed_ && start_ == other.start_ &&
         until_ == other.until_ && interval_ == other.interval_ && count_ == other.count_;
}

void NonWork::notify() const {
  if (suppressed_) {
    return;
  }
  // A listener may not change the list while it is called.
  for (const Listener& listener : listeners_) {
    listener.function(listener.context, *this);
  }
}

bool NonWork::setStart(DateTime start) {
  // A start moved too far drags until along to keep the one-day minimum: start 10 May with until 5
  // May gives until 11 May, reported in a single notification.
  const DateTime earliest_until = start + one_day;
  const bool moves_until = until_ < earliest_until;
  if (start == start_ && !moves_until) {
    return true;
  }
  start_ = start;
  if (moves_until) {
    until_ = earliest_until;
  }
  notify();
  return true;
}

bool NonWork::setUntil(DateTime until) {
  // Refused rather than adjusted, unlike setStart(), which moves until itself.
  if (until < start_ + one_day) {
    return false;
  }
  if (until != until_) {
    until_ = until;
    notify();
  }
  return true;
}

bool NonWork::setInterval(std::int32_t interval) {
  if (interval <= 0) {
    return false;
  }
  if (interval != interval_) {
    interval_ = interval;
    notify();
  }
  return true;
}

bool NonWork::setCount(std::uint32_t count) {
  if (count != count_) {
    count_ = count;
    notify();
  }
  return true;
}

void NonWork::addListener(void* context, NonWorkListenerFunction function) {
  listeners_.push_back(Listener{context, function});
}

// Drops every listener registered with this context, whatever its function.
void NonWork::removeListener(const void* context) {
  std::erase_if(listeners_, [context](const Listener& listener) { return listener.context == context; });
}

std::int64_t NonWork::dayNumberOf(DateTime t) {
  if (t.is_neg_infinity()) {
    return before_every_day;
  }
  if (t.is_pos_infinity()) {
    return after_every_day;
  }
  // From the ticks, not the date: a rule that ends with 9999-12-31 ends at
  // the next midnight, which has no year in the date library.
  return day_number_of(t);
}

DateTime NonWork::midnightOf(std::int64_t dayNumber) {
  return DateTime(Date(static_cast<Date::date_int_type>(dayNumber)));
}

bool NonWork::dayOverlaps(std::int64_t dayNumber, DateTime first, DateTime last) {
  const DateTime begin = midnightOf(dayNumber);
  // Both ends of the query are inclusive, so the day ends at its last tick, not at the next
  // midnight.
  const DateTime day_last = begin + one_day - one_tick;
  return (first >= begin && first <= day_last) || (begin >= first && begin <= last) ||
         (first < begin && last >= begin);
}

bool NonWork::intersectsEvery(DateTime first, DateTime last, std::int64_t stepDays) const {
  if (first.is_not_a_date_time() || last.is_not_a_date_time() || start_.is_special()) {
    return false;
  }
  // The occurrences before the query's first date cannot overlap it, and the
  // stop tests only get stricter with k: the first occurrence on or after
  // that date decides.
  const std::int64_t start_day = dayNumberOf(start_);
  const std::int64_t first_day = dayNumberOf(first);
  std::int64_t k = 0;
  if (first_day > start_day) {
    // Rounds up to the first occurrence on or after the query's first day: start day 100, step 7
    // and first day 110 give k = 16 / 7 = 2, so day 114.
    k = (first_day - start_day + stepDays - 1) / stepDays;
  }
  if (count_ != 0 && k >= static_cast<std::int64_t>(count_)) {
    return false;
  }
  const std::int64_t day = start_day + k * stepDays;
  if (day > dayNumberOf(last) || day >= dayNumberOf(until_)) {
    return false;
  }
  return dayOverlaps(day, first, last);
}

NonWork::DayReach NonWork::dayReach() const { return DayReach{before_every_day, after_every_day}; }

NonWork::DayReach NonWork::dayReachEvery(std::int64_t stepDays) const {
  if (start_.is_special()) {
    // intersectsEvery finds nothing without a start date.
    return DayReach{0, 0};
  }
  const std::int64_t first = dayNumberOf(start_);
  std::int64_t end = until_.is_not_a_date_time() ? after_every_day : dayNumberOf(until_);
  // The last counted occurrence bounds the range: start day 100, step 7 and count 3 end it at 100
  // + 2 * 7 + 1 = 115, exclusive. Comparing by division first keeps that product from overflowing.
  if (count_ != 0 && static_cast<std::int64_t>(count_ - 1) <= (after_every_day - first) / stepDays) {
    end = std::min(end, first + static_cast<std::int64_t>(count_ - 1) * stepDays + 1);
  }
  return DayReach{first, std::max(first, end)};
}

// A set bit here marks a day the rule takes off, whereas WorkMask::nonWorkingCount() counts clear
// bits as non-working.
WorkMask NonWork::nonWorkPeriods(DateTime first, DateTime last) const {
  if (first.is_special() || last.is_special()) {
    return WorkMask(first, unit_);
  }
  const DateTime mask_start(first.date());
  // The range is inclusive, so one more tick makes a range ending on a day's last tick cover that
  // whole day.
  const std::int32_t days = span_between(mask_start, last + one_tick, BaseUnit::Days).count;
  WorkMask mask(mask_start, unit_, static_cast<std::size_t>(std::max(days, 0)));
  const std::int64_t first_day = dayNumberOf(mask_start);
  for (std::int32_t i = 0; i < days; ++i) {
    const DateTime begin = midnightOf(first_day + i);
    if (intersects(begin, begin + one_day - one_tick)) {
      mask.bits().set(static_cast<std::size_t>(i));
    }
  }
  return mask;
}

std::vector<pt::time_period> NonWork::occurrences(DateTime first, DateTime last) const {
  std::vector<pt::time_period> result;
  const DateTime low = std::max(first, start_);
  const DateTime high = std::min(last + one_tick, until_);
  if (low.is_special() || high.is_special()) {
    return result;
  }
  // Periods are whole days, so the first can begin before low when low is not midnight.
  for (std::int64_t day = dayNumberOf(low); day < dayNumberOf(high); ++day) {
    const DateTime begin = midnightOf(day);
    if (intersects(begin, begin + one_day - one_tick)) {
      result.emplace_back(begin, one_day);
      if (count_ != 0 && result.size() >= count_) {
        break;
      }
    }
  }
  return result;
}

} // namespace tvx
