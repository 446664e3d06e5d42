#include "tvx/convert/xer/calendar_data_writer.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>

namespace tvx::xer {
namespace {

namespace pt = boost::posix_time;

const Date serial_origin(1899, 12, 30);
// Day numbers count from 1 (1899-12-31): earlier days cannot be written.
const DateTime earliest_day(Date(1899, 12, 31));
const DateTime latest_day(Date(9999, 12, 31));
// Open-ended rules are listed at most this far before the start and after
// the finish.
constexpr std::int32_t window_cap_days = 18263; // 50 years

std::int64_t day_number(DateTime day) { return (day.date() - serial_origin).days(); }

DateTime clamp_day(DateTime t) { return std::clamp(t, earliest_day, latest_day); }

struct Window {
  DateTime first;
  DateTime last; // inclusive, a last instant
  bool valid = false;
};

Window open_rule_window(DateTime start, DateTime finish) {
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
  const DateTime first = start - earliest_day < margin ? earliest_day : start - margin;
  const DateTime last = latest_day - end < margin ? latest_day : end + margin;
  return Window{clamp_day(first), last - pt::microseconds(1), true};
}

constexpr std::string_view work_periods = "(0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())";

} // namespace

std::string calendar_data(const Calendar& calendar, DateTime projectStart, DateTime projectFinish) {
  const Window window = open_rule_window(projectStart, projectFinish);
  std::array<bool, 7> off{};
  std::set<std::int64_t> days;
  for (const auto& rule : calendar.nonWork()) {
    if (const auto* weekly = dynamic_cast<const InternalWeekly*>(rule.get())) {
      if (weekly->weekday() < 7) {
        off[weekly->weekday()] = true;
      }
      continue;
    }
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
      const DateTime first = rule->start().is_special() ? earliest_day : clamp_day(rule->start());
      const DateTime last = rule->until().is_special() ? latest_day : clamp_day(rule->until());
      occurrences = rule->occurrences(first, last - pt::microseconds(1));
    }
    for (const pt::time_period& occurrence : occurrences) {
      days.insert(day_number(DateTime(occurrence.begin().date())));
    }
  }

  std::string text;
  text.reserve(512 + days.size() * 24);
  text += "(0||CalendarData()(";
  text += "(0||DaysOfWeek()(";
  for (int number = 1; number <= 7; ++number) {
    if (off[static_cast<std::size_t>(number - 1)]) {
      text += fmt::format("(0||{}()())", number);
    } else {
      text += fmt::format("(0||{}()({}))", number, work_periods);
    }
  }
  text += "))(0||Exceptions()(";
  std::size_t index = 0;
  for (const std::int64_t day : days) {
    text += fmt::format("(0||{}(d|{})())", index++, day);
  }
  text += "))))";
  return text;
}

std::string calendar_data(const Calendar& calendar, const Storepoint& storepoint) {
  return calendar_data(calendar, storepoint.projectStart(), storepoint.projectFinish());
}

} // namespace tvx::xer
