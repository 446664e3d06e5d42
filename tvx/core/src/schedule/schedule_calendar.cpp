#include "tvx/core/schedule/schedule_calendar.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/day_number.hpp"
#include "tvx/core/calendar/working_day_index.hpp"
#include "tvx/core/schedule/working_time_between.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <algorithm>
#include <limits>

namespace tvx {

namespace {

// The first table: 2 years before the first day asked and 12 after, about
// what the dates of a large project span. Filling a fresh calendar's days
// costs in proportion to the table's length, and a table grows, by doubling,
// when a run reaches farther.
constexpr std::int64_t days_before = 2 * 366;
constexpr std::int64_t days_after = 12 * 366;

// The table stops before the last day of the date range: the end of that
// day lies beyond the range, and the calendar answers +infinity there.
std::int64_t last_table_end() { return WorkingDayIndex::lastSupportedDay(); }

BaseSpan saturated(std::int64_t count, BaseUnit unit) {
  return BaseSpan{static_cast<std::int32_t>(std::clamp<std::int64_t>(count, std::numeric_limits<std::int32_t>::min(),
                                                                      std::numeric_limits<std::int32_t>::max())),
                  unit};
}

} // namespace

bool ScheduleCalendar::read(DateTime t) {
  if (table_ == Table::Ready) {
    return true;
  }
  if (table_ == Table::Unusable || calendar_->origin().is_special()) {
    // Without an origin the calendar's own answer sets it first.
    return false;
  }
  const std::int64_t day = day_number_of(t);
  const std::int64_t first = std::max(day - days_before, WorkingDayIndex::firstSupportedDay());
  const std::int64_t end = std::min(day + days_after, last_table_end());
  if (end - first < 2 * 366 || !build(first, end)) {
    table_ = Table::Unusable;
    return false;
  }
  table_ = Table::Ready;
  return true;
}

bool ScheduleCalendar::build(std::int64_t first, std::int64_t end) {
  Period period;
  period.start = midnight_of_day(first);
  period.finish = midnight_of_day(end);
  period.span = BaseSpan{0, BaseUnit::Days};
  // The calendar's own index of days covers the table from here on, so that
  // its answers within the table need no search that could give up.
  const WorkMask mask = calendar_->workMask(period);
  const auto length = static_cast<std::size_t>(end - first);
  if (mask.size() != length || mask.start() != period.start) {
    return false;
  }
  std::vector<std::int32_t> before(length + 1, 0);
  std::vector<std::int32_t> working;
  working.reserve(length);
  // A stretch without working time as long as the calendar's search limit
  // would make the calendar give up where the table finds a day.
  std::int64_t previous = -1;
  std::int64_t longest_gap = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const bool works = mask.bits().test(i);
    before[i + 1] = before[i] + (works ? 1 : 0);
    if (works) {
      working.push_back(static_cast<std::int32_t>(i));
      longest_gap = std::max(longest_gap, static_cast<std::int64_t>(i) - previous - 1);
      previous = static_cast<std::int64_t>(i);
    }
  }
  longest_gap = std::max(longest_gap, static_cast<std::int64_t>(length) - previous - 1);
  if (longest_gap >= WorkingDayIndex::search_limit_days) {
    return false;
  }
  first_count_ = tick_count(period.start);
  first_date_ = first_count_ / ticks_per_day;
  first_day_ = first;
  days_ = end - first;
  before_ = std::move(before);
  working_ = std::move(working);
  return true;
}

bool ScheduleCalendar::grow(std::int64_t from, std::int64_t to) {
  if (!growable_) {
    return false;
  }
  // At least doubling in the direction that grows keeps the cost of all the
  // growing within a small multiple of the final table.
  std::int64_t first = first_day_;
  std::int64_t end = first_day_ + days_;
  if (from < 0) {
    first = std::min(first_day_ + from, first_day_ - days_);
  }
  if (to > days_) {
    end = std::max(first_day_ + to, first_day_ + 2 * days_);
  }
  first = std::max(first, WorkingDayIndex::firstSupportedDay());
  end = std::min(end, last_table_end());
  if (first >= first_day_ && end <= first_day_ + days_) {
    return false;
  }
  if (!build(first, end)) {
    growable_ = false;
    return false;
  }
  return true;
}

bool ScheduleCalendar::growFor(DateTime t, std::int64_t n, std::int64_t& day) {
  const std::int64_t supported = WorkingDayIndex::lastSupportedDay() - WorkingDayIndex::firstSupportedDay();
  if (n > supported || -n > supported) {
    return false;
  }
  while (!answers(day, n)) {
    std::int64_t from = std::min<std::int64_t>(day, 0);
    std::int64_t to = std::max(day + 1, days_);
    if (day >= 0 && day < days_) {
      // Short of working days: at least as many days more as are missing.
      const std::int64_t target = before_[static_cast<std::size_t>(day)] + std::max<std::int64_t>(n, 0);
      const auto working = static_cast<std::int64_t>(working_.size());
      if (target >= working) {
        to = days_ + target - working + 1;
      }
      const std::int64_t back = before_[static_cast<std::size_t>(day)] + n;
      if (back < 0) {
        from = back;
      }
    }
    if (!grow(from, to)) {
      return false;
    }
    day = dayOf(t);
  }
  return true;
}

bool ScheduleCalendar::addFromTable(DateTime t, std::int64_t n, int days_after, DateTime& result) {
  std::int64_t day = 0;
  if (!tableDay(t, day) || (!answers(day, n) && !growFor(t, n, day))) {
    return false;
  }
  const std::int64_t target = before_[static_cast<std::size_t>(day)] + n;
  result = midnightOf(std::int64_t{working_[static_cast<std::size_t>(target)]} + days_after);
  return true;
}

DateTime ScheduleCalendar::slowAddWorkingTime(DateTime t, BaseSpan n) { return calendar_->addWorkingTime(t, n); }

DateTime ScheduleCalendar::slowFinishFromStart(DateTime t, BaseSpan n) { return calendar_->finishFromStart(t, n); }

DateTime ScheduleCalendar::slowNextWorkingEnd(DateTime t, BaseUnit unit) { return calendar_->nextWorkingEnd(t, unit); }

DateTime ScheduleCalendar::slowPreviousWorkingEnd(DateTime t, BaseUnit unit) {
  std::int64_t day = 0;
  if (unit == BaseUnit::Days && tableDay(t, day)) {
    for (;;) {
      DateTime result;
      if (previousEndInTable(t, day, result)) {
        return result;
      }
      const std::int64_t before = day - 1;
      // Grow back when the table holds no working day before t, forward when
      // t lies beyond it.
      const std::int64_t from = before < days_ ? std::min<std::int64_t>(before, -1) : 0;
      if (!grow(from, std::max(before + 1, days_))) {
        break;
      }
      day = dayOf(t);
    }
  }
  return calendar_->previousWorkingEnd(t, unit);
}

BaseSpan ScheduleCalendar::slowWorkingTimeBetween(DateTime from, DateTime to, BaseUnit unit) {
  std::int64_t a = 0;
  std::int64_t b = 0;
  if (unit == BaseUnit::Days && !from.is_special() && !to.is_special() && tableDay(midnight_of(from), a) &&
      tableDay(midnight_of(to), b)) {
    // Whole days between the two dates, as the calendar counts them.
    const auto within = [&] { return a >= 0 && b >= 0 && a <= days_ && b <= days_; };
    while (!within()) {
      const std::int64_t first = std::min({a, b, std::int64_t{0}});
      const std::int64_t last = std::max({a, b, days_});
      if (!grow(first, last)) {
        return working_time_between(*calendar_, from, to, unit);
      }
      a = dateOf(from);
      b = dateOf(to);
    }
    const std::int64_t count =
        before_[static_cast<std::size_t>(std::max(a, b))] - before_[static_cast<std::size_t>(std::min(a, b))];
    return saturated(b < a ? -count : count, unit);
  }
  return working_time_between(*calendar_, from, to, unit);
}

} // namespace tvx
