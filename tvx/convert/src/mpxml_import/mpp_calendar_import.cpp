#include "tvx/convert/mpxml_import/mpp_calendar_import.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpxml_import/mpp_import_values.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/monthly.hpp"
#include "tvx/core/calendar/weekly.hpp"
#include "tvx/core/calendar/yearly.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <bit>
#include <limits>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tvx {
namespace {

using MppCalendarsByUid = std::unordered_map<std::int32_t, const mpp::calendar*>;

// The first calendar of each UID in name order, as a look-up by UID finds it.
MppCalendarsByUid mpp_calendars_by_uid(const mpp::project_file& file) {
  MppCalendarsByUid byUid;
  for (const auto& [name, calendar] : file.calendars) {
    if (calendar) {
      byUid.emplace(calendar->uid, calendar.get());
    }
  }
  return byUid;
}

// The calendar and the calendars it is based on, nearest first. A chain that
// comes back to a calendar already in it stops there, with a warning.
std::vector<const mpp::calendar*> mpp_base_chain(const mpp::calendar& calendar, const MppCalendarsByUid& byUid) {
  std::vector<const mpp::calendar*> chain{&calendar};
  std::unordered_set<const mpp::calendar*> seen{&calendar};
  const mpp::calendar* current = &calendar;
  while (current->base_calendar_uid != -1) {
    const auto found = byUid.find(current->base_calendar_uid);
    if (found == byUid.end()) {
      break;
    }
    if (!seen.insert(found->second).second) {
      TVX_LOG_WARN("Calendar '{}' is based on itself through '{}'; its base calendars are read up to there",
                   calendar.name, current->name);
      break;
    }
    current = found->second;
    chain.push_back(current);
  }
  return chain;
}

// The working value of a week day: the nearest calendar of the chain that
// does not defer to its base; working when all defer.
std::int32_t mpp_resolved_day_working(const std::vector<const mpp::calendar*>& chain, std::size_t weekday) {
  for (const mpp::calendar* calendar : chain) {
    const std::int32_t value = calendar->week_days[weekday].day_working;
    if (value != mpp::day_as_base_calendar) {
      return value;
    }
  }
  return mpp::day_is_working;
}

int mpp_weekday_of(Date day) { return day.day_of_week().as_number(); }

// The first day after `day` (never `day` itself) that falls on the weekday.
Date mpp_first_weekday_after(Date day, int weekday) {
  const Date next = day + boost::gregorian::days(1);
  return next + boost::gregorian::days((weekday - mpp_weekday_of(next) + 7) % 7);
}

// A date of the year and month with the exception's day of the month; the
// messages are those of the date library, which checks the day in its month.
Date mpp_exception_date(int year, std::int64_t month, std::int64_t monthDay) {
  if (month < 1 || month > 12) {
    throw std::out_of_range("Month number is out of range 1..12");
  }
  if (monthDay < 1 || monthDay > 31) {
    throw std::out_of_range("Day of month value is out of range 1..31");
  }
  return Date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
              static_cast<unsigned short>(monthDay));
}

// The weekday of a monthly or yearly rule by position: month items 3 to 9 are
// Sunday to Saturday, anything else Sunday.
int mpp_month_item_weekday(std::int32_t monthItem) { return monthItem >= 3 && monthItem <= 9 ? monthItem - 3 : 0; }

std::uint32_t mpp_week_option(std::int32_t monthPosition) {
  const std::int64_t option = static_cast<std::int64_t>(monthPosition) + 1;
  return option >= 1 && option <= 5 ? static_cast<std::uint32_t>(option) : 0;
}

// The rules of one non-working exception, in the order they are added.
std::vector<std::unique_ptr<NonWork>> mpp_exception_rules(const mpp::calendar_exception& exception) {
  std::vector<std::unique_ptr<NonWork>> rules;
  const auto from = mpp_date_time(exception.from_date);
  if (!from) {
    throw std::out_of_range("The exception has no first day");
  }
  const Date first = from->date();
  // The rules end before their end day; the exception's last day is
  // non-working too.
  const auto to = mpp_date_time(exception.to_date);
  const Date end = (to ? to->date() : first) + boost::gregorian::days(1);
  const std::int32_t interval =
      exception.period == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                                   : exception.period;
  const std::uint32_t limit =
      exception.entered_by_occurrences && exception.occurrences > 0 ? static_cast<std::uint32_t>(exception.occurrences)
                                                                    : 0;
  const int year = first.year();
  switch (exception.type) {
  case 1:
    rules.push_back(std::make_unique<Daily>(first, end, interval, limit));
    break;
  case 2:
    rules.push_back(std::make_unique<Yearly>(
        mpp_exception_date(year, std::int64_t{exception.month} + 1, exception.month_day), end, interval, limit, true,
        0));
    break;
  case 3: {
    const Date start = mpp_first_weekday_after(
        mpp_exception_date(year, std::int64_t{exception.month} + 1, exception.month_day),
        mpp_month_item_weekday(exception.month_item));
    rules.push_back(
        std::make_unique<Yearly>(start, end, interval, limit, true, mpp_week_option(exception.month_position)));
    break;
  }
  case 4:
    rules.push_back(std::make_unique<Monthly>(mpp_exception_date(year, first.month(), exception.month_day), end,
                                              interval, limit, true, 0));
    break;
  case 5: {
    const Date start = mpp_first_weekday_after(mpp_exception_date(year, first.month(), exception.month_day),
                                               mpp_month_item_weekday(exception.month_item));
    rules.push_back(
        std::make_unique<Monthly>(start, end, interval, limit, true, mpp_week_option(exception.month_position)));
    break;
  }
  case 6: {
    const unsigned chosen = static_cast<unsigned>(exception.days_of_week) & 0x7fu;
    const auto count = static_cast<std::uint32_t>(std::popcount(chosen));
    if (count == 0) {
      break;
    }
    const std::int64_t weeks = std::max<std::int64_t>(std::abs(std::int64_t{interval}), 1);
    std::uint32_t position = 0;
    for (int weekday = 0; weekday < 7; ++weekday) {
      if ((chosen & (1u << weekday)) == 0) {
        continue;
      }
      Date start = first;
      if (weekday < mpp_weekday_of(first)) {
        start = start + boost::gregorian::days(static_cast<long>((weeks - 1) * 7));
      }
      if (mpp_weekday_of(start) != weekday) {
        start = mpp_first_weekday_after(start, weekday);
      }
      // The occurrences shared out: the first (occurrences mod n) chosen
      // weekdays, Sunday first, take one more.
      std::uint32_t share = 0;
      if (limit != 0) {
        share = limit / count + (position < limit % count ? 1 : 0);
        if (share == 0) {
          // A limit of 0 would mean no limit: this weekday has no occurrence.
          ++position;
          continue;
        }
      }
      ++position;
      rules.push_back(std::make_unique<Weekly>(start, end, interval, share));
    }
    break;
  }
  default:
    break;
  }
  return rules;
}

void mpp_add_exception_rules(Calendar& target, const mpp::calendar& owner, const mpp::calendar_exception& exception) {
  if (exception.day.day_working != mpp::day_non_working) {
    return;
  }
  try {
    for (auto& rule : mpp_exception_rules(exception)) {
      target.addNonWork(std::move(rule));
    }
  } catch (const std::exception& e) {
    TVX_LOG_WARN("Could not import exception '{}' of calendar '{}' ({}). Skipping exception.", exception.name,
                 owner.name, e.what());
  }
}

} // namespace

bool importMppCalendars(Project* project, const mpp::project_file& file, MpxmlFormat /*format*/,
                        MppStepReporter& report) {
  Storepoint& storepoint = *project->currentStorepoint();
  const MppCalendarsByUid byUid = mpp_calendars_by_uid(file);
  std::string defaultName;
  bool defaultFound = false;
  for (const auto& [name, calendar] : file.calendars) {
    if (calendar) {
      Calendar* target = storepoint.getCalendar(name);
      if (!target) {
        storepoint.addCalendar(std::make_unique<Calendar>(name));
        target = storepoint.getCalendar(name);
      }
      if (calendar->uid == file.project.calendar_uid) {
        defaultName = name;
        defaultFound = true;
      }
      const std::vector<const mpp::calendar*> chain = mpp_base_chain(*calendar, byUid);
      for (std::size_t weekday = 0; weekday < 7; ++weekday) {
        if (mpp_resolved_day_working(chain, weekday) == mpp::day_non_working) {
          target->addNonWork(std::make_unique<InternalWeekly>(static_cast<std::uint16_t>(weekday)));
        }
      }
      for (const mpp::calendar* source : chain) {
        for (const auto& exception : source->exceptions) {
          if (exception) {
            mpp_add_exception_rules(*target, *source, *exception);
          }
        }
      }
    }
    report("Calendars");
  }

  Calendar* defaultCalendar = defaultFound ? storepoint.getCalendar(defaultName) : nullptr;
  if (!defaultCalendar || !storepoint.setDefaultCalendar(defaultCalendar)) {
    if (storepoint.calendars().empty()) {
      TVX_LOG_ERROR("No calendars available during import. Adding seven day so we have something at least.");
      storepoint.addCalendar(std::make_unique<Calendar>("7 Day"));
      storepoint.setDefaultCalendar(storepoint.getCalendar("7 Day"));
      return false;
    }
    storepoint.setDefaultCalendar(storepoint.calendars().front().get());
  }

  for (const auto& [uid, task] : file.tasks) {
    if (task && task->duration.elapsed) {
      if (!storepoint.getCalendar(elapsed_duration_calendar_name)) {
        storepoint.addCalendar(std::make_unique<Calendar>(std::string(elapsed_duration_calendar_name)));
      }
      break;
    }
  }
  return true;
}

} // namespace tvx
