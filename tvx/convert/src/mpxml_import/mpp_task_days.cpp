/*
 * Converts the dates with times of a project file's tasks into the whole days that activities work
 * with, using the working hours of the calendar that applies. The constructor prepares default
 * hours from the file's default start and finish times. hoursOf works out the first start and last
 * finish per weekday of a calendar on first use and keeps them for later calls. The public
 * conversions look up these hours and pass them on with the shared step state, except for MPX
 * files, where the hours play no part.
 */
#include "tvx/convert/mpxml_import/mpp_task_days.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpxml_import/mpp_import_values.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <unordered_set>

namespace tvx {
namespace {

namespace pt = boost::posix_time;

constexpr std::int64_t mpp_day_seconds = 86400;

// A time of day of the file; a working period that ends at 00:00 runs to
// the end of its day.
pt::time_duration mpp_time_of_day(const mpp::duration& value, bool periodEnd) {
  // The value is clamped to one day first, so 90000 seconds become 86400, which is 24:00. A value
  // of 0 stays 00:00 as a start but becomes 24:00 as the end of a period.
  const std::int64_t seconds = std::clamp<std::int64_t>(value.seconds, 0, mpp_day_seconds);
  return pt::seconds(static_cast<long>(periodEnd && seconds == 0 ? mpp_day_seconds : seconds));
}

// The week day as the calendar or the calendars it is based on define it;
// null when every one of them leaves it to its base.
const mpp::calendar_day* mpp_defined_day(const mpp::project_file& file, const mpp::calendar& calendar,
                                         std::size_t weekday) {
  // Calendars already visited; a chain of bases that leads back to itself ends the loop with null
  // instead of running forever.
  std::unordered_set<const mpp::calendar*> seen;
  for (const mpp::calendar* current = &calendar; current && seen.insert(current).second;) {
    const mpp::calendar_day& day = current->week_days[weekday];
    if (day.day_working != mpp::day_as_base_calendar) {
      return &day;
    }
    // A base uid of -1 means there is no base, so the chain ends here without a lookup.
    const auto base = current->base_calendar_uid == -1 ? mpp::counted_ptr<mpp::calendar>()
                                                       : mpp::find_calendar_by_uid(file, current->base_calendar_uid);
    current = base.get();
  }
  return nullptr;
}

} // namespace

// The same default hours go to all seven weekdays. A default finish of 00:00 is read as the end of
// the day.
MppTaskDays::MppTaskDays(const mpp::project_file& file, MpxmlFormat format) : file_(file), format_(format) {
  const pt::time_duration start = mpp_time_of_day(file.date_time.default_start_time, false);
  const pt::time_duration finish = mpp_time_of_day(file.date_time.default_finish_time, true);
  for (std::size_t weekday = 0; weekday < 7; ++weekday) {
    defaultHours_.firstStart[weekday] = start;
    defaultHours_.lastFinish[weekday] = finish;
  }
}

// A null calendar stands for the project's calendar, and the default hours are used if the file
// has none. Results are kept by calendar address, so the file's calendars must stay in place while
// this object is used.
const XerWorkHours* MppTaskDays::hoursOf(const mpp::calendar* calendar) {
  if (!calendar) {
    const auto project = mpp::find_calendar_by_uid(file_, file_.project.calendar_uid);
    if (!project) {
      return &defaultHours_;
    }
    calendar = project.get();
  }
  const auto [found, added] = hours_.try_emplace(calendar);
  if (!added) {
    return &found->second;
  }
  XerWorkHours& hours = found->second;
  bool anyHours = false;
  for (std::size_t weekday = 0; weekday < 7; ++weekday) {
    const mpp::calendar_day* day = mpp_defined_day(file_, *calendar, weekday);
    // The weekday's hours stay unset, which marks it as having no working time. A weekday that no
    // calendar in the chain defines is not caught here: it gets a count of 0 and with it the
    // default hours.
    if (day && day->day_working == mpp::day_non_working) {
      continue;
    }
    // A negative count becomes 0, and a count that is too large stops at max_working_times, so the
    // loop below stays within that limit.
    const auto count = static_cast<std::size_t>(
        std::clamp<std::int16_t>(day ? day->working_time_count : std::int16_t{0}, 0, mpp::max_working_times));
    if (count == 0) {
      // A working day whose hours the file leaves to the defaults.
      hours.firstStart[weekday] = defaultHours_.firstStart[weekday];
      hours.lastFinish[weekday] = defaultHours_.lastFinish[weekday];
    } else {
      for (std::size_t i = 0; i < count; ++i) {
        const pt::time_duration from = mpp_time_of_day(day->working_times[i].from_time, false);
        const pt::time_duration to = mpp_time_of_day(day->working_times[i].to_time, true);
        // Keeps the outer bounds of the day whatever the order of its periods: 08:00 to 12:00 and
        // 13:00 to 17:00 give 08:00 and 17:00, and the break between them is lost.
        hours.firstStart[weekday] = hours.firstStart[weekday] ? std::min(*hours.firstStart[weekday], from) : from;
        hours.lastFinish[weekday] = hours.lastFinish[weekday] ? std::max(*hours.lastFinish[weekday], to) : to;
      }
    }
    anyHours = true;
  }
  // A calendar without a single working weekday would offer no hours at all, so it takes the
  // defaults for the whole week.
  if (!anyHours) {
    hours = defaultHours_;
  }
  return &hours;
}

// Empty when the file gives no date. For MPX the time of day is simply dropped, so 16:00 on a day
// gives that same day.
std::optional<DateTime> MppTaskDays::startDay(mpp::date value, const mpp::calendar* calendar, Calendar* steps) {
  const auto time = mpp_date_time(value);
  if (!time || format_ == MpxmlFormat::Mpx) {
    return time ? std::optional<DateTime>(DateTime(time->date())) : std::nullopt;
  }
  return xer_start_day(*time, hoursOf(calendar), steps, steps_);
}

std::optional<DateTime> MppTaskDays::finishNext(mpp::date value, const mpp::calendar* calendar, Calendar* steps) {
  if (format_ == MpxmlFormat::Mpx) {
    return mpp_next_midnight(value);
  }
  const auto time = mpp_date_time(value);
  if (!time) {
    return std::nullopt;
  }
  return xer_finish_next(*time, hoursOf(calendar), steps, steps_);
}

bool MppTaskDays::atDayEnd(mpp::date value, const mpp::calendar* calendar) {
  const auto time = mpp_date_time(value);
  if (!time || format_ == MpxmlFormat::Mpx) {
    return false;
  }
  // Boost numbers the weekdays from 0 for Sunday, so the hours must be indexed the same way.
  const auto end = hoursOf(calendar)->dayEnd(time->date().day_of_week().as_number());
  // Later times count as well: with a day end of 17:00, both 17:00 and 18:30 are at the end and
  // 16:59 is not. A weekday without hours gives false.
  return end && time->time_of_day() >= *end;
}

} // namespace tvx
