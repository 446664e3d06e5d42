/*
 * Splits a calendar's non-working rules into weekdays that are off every week and single dates.
 * InternalWeekly rules set a weekday flag, while other rules are expanded into occurrences whose
 * begin dates are collected. A rule with an end or an occurrence limit is asked over its own
 * extent. An open-ended one is asked only inside a window around the project's start and finish,
 * since it would otherwise run on to the year 9999.
 */
#include "tvx/convert/file_format/calendar_non_work_days.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tvx {
namespace {

namespace pt = boost::posix_time;

// Day numbers count from 1 (1899-12-31): earlier days cannot be written.
const DateTime earliest_day(Date(1899, 12, 31));
const DateTime latest_day(Date(9999, 12, 31));
// Open-ended rules are listed at most this far before the start and after
// the finish.
constexpr std::int32_t window_cap_days = 18263; // 50 years

// Special values such as infinity or not_a_date_time have no place in the range, so callers
// replace them before clamping.
DateTime clamp_non_work_day(DateTime t) { return std::clamp(t, earliest_day, latest_day); }

struct NonWorkWindow {
  DateTime first;
  DateTime last; // inclusive, a last instant
  bool valid = false;
};

// The margin on each side is the project's own length in days, up to the cap: a start of
// 2020-01-01 and a length of 365 days make the window begin on 2019-01-01. With neither date known
// the window stays invalid, and open-ended rules are then skipped.
NonWorkWindow non_work_window(DateTime start, DateTime finish) {
  if (start.is_special() && finish.is_special()) {
    return {};
  }
  if (start.is_special()) {
    start = finish;
  }
  DateTime end = finish.is_special() ? start : floor_to_day(finish);
  if (end < start) {
    end = start;
  }
  std::int32_t length = span_between(start, end, BaseUnit::Days).count;
  if (length > window_cap_days) {
    TVX_LOG_WARN("Calendar exceptions of open-ended rules written for {} days on each side of the project only "
                 "(instead of {})",
                 window_cap_days, length);
    length = window_cap_days;
  }
  const pt::time_duration margin = pt::hours(24) * length;
  // The distance is compared before the margin is applied, because Boost throws for a date past
  // 9999-12-31.
  const DateTime first = start - earliest_day < margin ? earliest_day : start - margin;
  const DateTime last = latest_day - end < margin ? latest_day : end + margin;
  return NonWorkWindow{clamp_non_work_day(first), last - pt::microseconds(1), true};
}

} // namespace

CalendarNonWorkDays calendar_non_work_days(const Calendar& calendar, DateTime projectStart, DateTime projectFinish) {
  CalendarNonWorkDays result;
  const NonWorkWindow window = non_work_window(projectStart, projectFinish);
  for (const auto& rule : calendar.nonWork()) {
    if (const auto* weekly = dynamic_cast<const InternalWeekly*>(rule.get())) {
      if (weekly->weekday() < 7) {
        result.weekdaysOff[weekly->weekday()] = true;
      }
      continue;
    }
    // A rule without an end date that has an occurrence count still stops, so it is not
    // open-ended.
    const bool open_ended = rule->until().is_pos_infinity() && rule->count() == 0;
    std::vector<pt::time_period> occurrences;
    if (open_ended) {
      if (!window.valid) {
        continue;
      }
      occurrences = rule->occurrences(window.first, window.last);
    } else {
      // Bounded by its end or its occurrence limit: asked over its whole
      // extent within the dates the model knows.
      const DateTime first = rule->start().is_special() ? earliest_day : clamp_non_work_day(rule->start());
      const DateTime last = rule->until().is_special() ? latest_day : clamp_non_work_day(rule->until());
      // The range is given by its last instant, hence one microsecond before the end.
      occurrences = rule->occurrences(first, last - pt::microseconds(1));
    }
    for (const pt::time_period& occurrence : occurrences) {
      result.days.insert(occurrence.begin().date());
    }
  }

  return result;
}

} // namespace tvx
