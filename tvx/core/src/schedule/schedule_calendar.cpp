#include "tvx/core/schedule/schedule_calendar.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/working_day_index.hpp"
#include "tvx/core/schedule/working_time_between.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <algorithm>
#include <limits>

namespace tvx {

namespace {

// Window of the table around the first day asked: 5 years before and 40
// after; well within the calendar's 50-year search limit, so that no answer
// the table gives could have been "no working time" for the calendar.
constexpr std::int64_t days_before = 5 * 366;
constexpr std::int64_t days_after = 40 * 366;

DateTime midnight_of_day(std::int64_t day) { return DateTime(Date(static_cast<Date::date_int_type>(day))); }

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
  const auto day = static_cast<std::int64_t>(t.date().day_number());
  const std::int64_t first = std::max(day - days_before, WorkingDayIndex::firstSupportedDay());
  const std::int64_t end = std::min(day + days_after, WorkingDayIndex::lastSupportedDay() + 1);
  if (end - first < 2 * 366) {
    table_ = Table::Unusable;
    return false;
  }
  Period period;
  period.start = midnight_of_day(first);
  period.finish = midnight_of_day(end);
  period.span = BaseSpan{0, BaseUnit::Days};
  const WorkMask mask = calendar_->workMask(period);
  const auto length = static_cast<std::size_t>(end - first);
  if (mask.size() != length || mask.start() != period.start) {
    table_ = Table::Unusable;
    return false;
  }
  first_ = period.start;
  days_ = end - first;
  before_.assign(length + 1, 0);
  working_.clear();
  for (std::size_t i = 0; i < length; ++i) {
    const bool works = mask.bits().test(i);
    before_[i + 1] = before_[i] + (works ? 1 : 0);
    if (works) {
      working_.push_back(static_cast<std::int32_t>(i));
    }
  }
  table_ = Table::Ready;
  return true;
}

DateTime ScheduleCalendar::slowAddWorkingTime(DateTime t, BaseSpan n) { return calendar_->addWorkingTime(t, n); }

DateTime ScheduleCalendar::slowFinishFromStart(DateTime t, BaseSpan n) { return calendar_->finishFromStart(t, n); }

DateTime ScheduleCalendar::slowNextWorkingEnd(DateTime t, BaseUnit unit) { return calendar_->nextWorkingEnd(t, unit); }

DateTime ScheduleCalendar::previousWorkingEnd(DateTime t, BaseUnit unit) {
  std::int64_t ticks = 0;
  if (unit == BaseUnit::Days && offsetTicks(t, ticks) && ticks > 0 && ticks % ticks_per_day == 0) {
    // t when the day before it works; else the end of the last working day
    // before that.
    const std::int64_t day = ticks / ticks_per_day - 1;
    if (day < days_) {
      const auto index = static_cast<std::size_t>(day);
      if (before_[index + 1] != before_[index]) {
        return t;
      }
      if (before_[index] > 0) {
        const std::int64_t last = working_[static_cast<std::size_t>(before_[index] - 1)];
        return first_ + boost::posix_time::microseconds((last + 1) * ticks_per_day);
      }
    }
  }
  return calendar_->previousWorkingEnd(t, unit);
}

BaseSpan ScheduleCalendar::workingTimeBetween(DateTime from, DateTime to, BaseUnit unit) {
  std::int64_t a = 0;
  std::int64_t b = 0;
  if (unit == BaseUnit::Days && offsetTicks(from, a) && offsetTicks(to, b) && a >= 0 && b >= 0) {
    // Whole days between the two dates, as the calendar counts them.
    a /= ticks_per_day;
    b /= ticks_per_day;
    if (a <= days_ && b <= days_) {
      const std::int64_t count =
          before_[static_cast<std::size_t>(std::max(a, b))] - before_[static_cast<std::size_t>(std::min(a, b))];
      return saturated(b < a ? -count : count, unit);
    }
  }
  return working_time_between(*calendar_, from, to, unit);
}

} // namespace tvx
