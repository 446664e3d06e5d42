/*
 * Builds the calendars of an imported project and picks the default one. importCalendarData turns
 * the name and week records into calendars, adds the holiday records as rules, then reads the
 * activities to find the most used calendar and the latest finish. That finish bounds the window
 * in which yearly holidays on non-working weekdays get an extra day off nearby. The order matters:
 * holidays find their calendar through the number map filled by the first step, and the shift
 * needs the weekly and yearly rules in place. The storepoint owns the calendars; the map holds
 * plain pointers.
 */
#include "tvx/convert/p3/p3_import_phases.hpp"

#include "tvx/convert/p3/p3_table_reader.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/yearly.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/container/flat_map.hpp>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <memory>
#include <optional>
#include <set>
#include <unordered_set>

namespace tvx {
namespace {

// Compared with last day minus first day, so a difference of exactly 3660 is still accepted and
// gives 3661 rules.
constexpr long p3_longest_holiday_days = 3660;

std::unique_ptr<NonWork> p3_single_day(Date day) {
  return std::make_unique<Daily>(day, Date(boost::date_time::pos_infin), 1, 1);
}

// The rule has no end date, so p3_shift_yearly_holidays has to ask for its occurrences within a
// bounded window.
std::unique_ptr<NonWork> p3_every_year(Date day) {
  return std::make_unique<Yearly>(day, Date(boost::date_time::pos_infin), 1, 0, true, 0);
}

// One holiday record into rules of its calendar; false skips it.
void p3_add_holiday(const P3HolidayRecord& record, const P3CalendarMap& calendars) {
  const P3Date first = p3_date_from_number(record.firstDay);
  if (!p3_valid_date(first.day, first.month, first.year)) {
    return;
  }
  const Date start = p3_checked_date(first.day, first.month, first.year);
  // Stays at the first day when the record has no last day. A last day that is present but not a
  // real date drops the whole record.
  Date end = start;
  const P3Date last = p3_date_from_number(record.lastDay);
  if (last.day > 0) {
    if (!p3_valid_date(last.day, last.month, last.year)) {
      return;
    }
    end = p3_checked_date(last.day, last.month, last.year);
  }
  int number = record.calendarNumber;
  if (number > 32) {
    return;
  }
  // Number 32 is treated as calendar 1, and higher numbers are dropped. Zero and negative numbers
  // pass these tests but find no entry, because importCalendarData fills the map with keys from 1
  // to 31.
  if (number == 32) {
    number = 1;
  }
  const auto found = calendars.find(number);
  if (found == calendars.end() || found->second == nullptr) {
    return;
  }
  Calendar& calendar = *found->second;
  const bool range = record.lastDay > 0 && last != first;
  // A first day in 1970 makes the record recurring: 24 to 26 December 1970 becomes three yearly
  // rules, while the same days in 1995 become three single-day rules.
  const bool yearly = first.year == 1970;
  const auto rule = [yearly](Date day) { return yearly ? p3_every_year(day) : p3_single_day(day); };
  if (!range) {
    calendar.addNonWork(rule(start));
    return;
  }
  // One rule a day: a damaged record spanning centuries would add millions.
  if ((end - start).days() > p3_longest_holiday_days) {
    TVX_LOG_WARN("A holiday of calendar {} from {} to {} is longer than ten years; it is left out", number,
                 boost::gregorian::to_iso_extended_string(start), boost::gregorian::to_iso_extended_string(end));
    return;
  }
  // Both ends are included. If the last day lies before the first, the body does not run and no
  // rule is added.
  for (Date day = start; day <= end; day += boost::gregorian::days(1)) {
    calendar.addNonWork(rule(day));
  }
}

std::optional<Date> p3_packed(const P3PackedDate& date) {
  // A packed date is tested by its month byte; a day or year it cannot hold
  // is the date library's error.
  return p3_checked_date(date.day, date.month, date.year);
}

// The finish of an activity as the calendar scan sees it, if any.
std::optional<DateTime> p3_scan_finish(const P3ActivityRecord& record, std::uint8_t baseUnit) {
  std::optional<Date> finish;
  // The finish code selects which stored finish counts. If the selected packed date has month
  // zero, finish stays empty and the start constraint below is tried instead.
  switch (record.finishCode) {
  case 3:
  case 11:
    if (record.earlyFinish.month > 0) {
      finish = p3_packed(record.earlyFinish);
    }
    break;
  case 4:
    if (record.lateFinish.month > 0) {
      finish = p3_packed(record.lateFinish);
    }
    break;
  case 99: {
    const P3Date date = p3_date_from_number(record.finishDateNumber);
    finish = p3_checked_date(date.day, date.month, date.year);
    break;
  }
  default:
    if (record.earlyFinish.month > 0 && record.earlyFinish.year > 0) {
      finish = p3_packed(record.earlyFinish);
    }
    break;
  }
  if (finish) {
    return DateTime(*finish);
  }
  if (record.startCode < 1 || record.startCode > 98) {
    return std::nullopt;
  }
  // A constraint date that cannot be read gives no candidate here: the
  // activity phase drops that constraint and goes on.
  std::optional<DateTime> constrained;
  try {
    const P3Date start = p3_date_from_number(record.startDateNumber);
    // The date library's errors for a bad day, month or year derive from std::out_of_range, the
    // type the handler below catches.
    constrained = DateTime(p3_checked_date(start.day, start.month, start.year));
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
  const DateTime day = *constrained;
  // With codes 1 and 10 the original duration, read in the base unit, is added to the constraint
  // date. With codes 3 and 11 the date itself counts as the finish.
  switch (record.startCode) {
  case 10:
  case 1:
    return add_span(day, from_p3(record.originalDuration, baseUnit));
  case 11:
  case 3:
    return day;
  default:
    return std::nullopt;
  }
}

// Boost counts Sunday as 0 and Saturday as 6, the same index that the working arrays and the
// InternalWeekly rules use here.
int p3_weekday(Date day) { return day.day_of_week().as_number(); }

// Shifts the yearly holidays in the window that fall on non-working
// weekdays to the nearest working day; false when a calendar has no working
// weekday (the step ends there).
bool p3_shift_yearly_holidays(Calendar& calendar, DateTime windowStart, DateTime windowEnd) {
  // Each weekday starts as working and only an InternalWeekly rule clears it, so dated holidays do
  // not affect which weekdays count as working.
  std::array<bool, 7> working{true, true, true, true, true, true, true};
  std::vector<const Yearly*> yearly;
  for (const auto& rule : calendar.nonWork()) {
    if (const auto* weekly = dynamic_cast<const InternalWeekly*>(rule.get())) {
      working[weekly->weekday() % 7] = false;
    } else if (const auto* year = dynamic_cast<const Yearly*>(rule.get())) {
      yearly.push_back(year);
    }
  }
  if (std::none_of(working.begin(), working.end(), [](bool w) { return w; })) {
    TVX_LOG_WARN("No working days on calendar '{}'", calendar.name());
    return false;
  }
  std::set<Date> shifted;
  if (windowEnd > windowStart) {
    // The window end is exclusive: an end of 11 March 00:00 becomes the last microsecond of 10
    // March.
    const DateTime last = windowEnd - boost::posix_time::microseconds(1);
    for (const Yearly* rule : yearly) {
      for (const auto& occurrence : rule->occurrences(windowStart, last)) {
        const Date day = occurrence.begin().date();
        if (working[p3_weekday(day)]) {
          continue;
        }
        // Three steps each way cover the whole week, so one working weekday is enough for a day to
        // be found. At equal distance the earlier day wins. With Monday to Friday working, a
        // Saturday holiday adds Friday; a Sunday holiday fails on Saturday and adds Monday.
        for (int i = 1; i <= 3; ++i) {
          const Date before = day - boost::gregorian::days(i);
          const Date after = day + boost::gregorian::days(i);
          if (working[p3_weekday(before)]) {
            shifted.insert(before);
            break;
          }
          if (working[p3_weekday(after)]) {
            shifted.insert(after);
            break;
          }
        }
      }
    }
  }
  // Rules are added only after the search, because the yearly vector points into the rule list
  // that is extended here. The set also merges holidays shifted to the same day into one rule.
  for (const Date day : shifted) {
    calendar.addNonWork(p3_single_day(day));
  }
  return true;
}

} // namespace

// Returns false only when the name and week data cannot be read; at that point no calendar has
// been added and no default set.
bool importCalendarData(Project& project, p3import& reader, const std::string& projectName,
                        const std::filesystem::path& folder, std::uint8_t baseUnit, P3CalendarMap& calendars) {
  Storepoint& storepoint = *project.currentStorepoint();
  std::array<std::uint8_t, p3_dir_record_length> namesBytes{};
  std::array<std::uint8_t, p3_dir_record_length> weekBytes{};
  if (!reader.getCalNameData(projectName, folder, namesBytes, weekBytes)) {
    TVX_LOG_ERROR("P3/Suretrak import error: Could not retrieve CalNameData");
    return false;
  }
  const P3CalendarNamesRecord names = p3_calendar_names_record(namesBytes);
  const P3CalendarWeekRecord week = p3_calendar_week_record(weekBytes);
  TVX_LOG_INFO("- Calendars:");
  std::unordered_set<const Calendar*> named;
  for (int n = 1; n <= 31; ++n) {
    const auto slot = static_cast<std::size_t>(n - 1);
    if (week.calendarState[slot] != 3 && week.calendarState[slot] != 5) {
      continue;
    }
    std::string name = text_from_p3(names.calendarNames[slot]);
    if (name.empty()) {
      name = "Unnamed";
    }
    std::array<bool, 7> working{};
    bool any = false;
    for (std::size_t k = 0; k < 7; ++k) {
      const bool works = week.workDays[slot][k] != 0;
      // The record's week begins on Monday: k = 0 goes to index 1, and k = 6 wraps round to index
      // 0, Sunday.
      working[(k + 1) % 7] = works;
      any = any || works;
    }
    // A calendar skipped here gets no map entry, so holidays that refer to its number are dropped
    // later.
    if (!any) {
      TVX_LOG_WARN("No working days on calendar '{}'. Skipping.", name);
      continue;
    }
    // A calendar already in the storepoint under this name is reused and the rules are added to
    // it. Calendars without a name meet here too, since they all become "Unnamed".
    Calendar* calendar = storepoint.getCalendar(name);
    if (calendar == nullptr) {
      storepoint.addCalendar(std::make_unique<Calendar>(name));
      calendar = storepoint.getCalendar(name);
    } else if (named.contains(calendar)) {
      // Two P3 calendars of one name share one calendar.
      TVX_LOG_WARN("P3 calendar {} has the name '{}' of an earlier calendar; both use one calendar", n, name);
    }
    if (calendar == nullptr) {
      continue;
    }
    named.insert(calendar);
    calendars[n] = calendar;
    for (std::uint16_t weekday = 0; weekday < 7; ++weekday) {
      if (!working[weekday]) {
        calendar->addNonWork(std::make_unique<InternalWeekly>(weekday));
      }
    }
  }

  {
    btrieve_table cursor = reader.cursor();
    std::array<std::uint8_t, p3_holiday_record_length> bytes{};
    while (p3import::getHoliday(projectName, folder, bytes, cursor)) {
      // The try sits inside the loop so that reading goes on with the next record.
      try {
        p3_add_holiday(p3_holiday_record(bytes), calendars);
      } catch (const std::exception&) {
        // A holiday that cannot be read is left out.
      }
    }
  }

  boost::container::flat_map<int, std::int64_t> counts;
  std::optional<int> chosen;
  DateTime latest(boost::date_time::not_a_date_time);
  {
    btrieve_table cursor = reader.cursor();
    std::array<std::uint8_t, p3_activity_record_length> bytes{};
    P3ActivityRecord record;
    while (p3import::getActivity(projectName, folder, bytes, cursor)) {
      p3_activity_record(bytes, record);
      const std::int64_t count = ++counts[record.calendarNumber];
      // The comparison is strict, so on a tie the calendar that reached the count first stays. For
      // activities on calendars 1, 2, 2 the choice is still 1 after the second record and moves to
      // 2 at the third.
      if (!chosen || count > counts[*chosen]) {
        chosen = record.calendarNumber;
      }
      if (const auto finish = p3_scan_finish(record, baseUnit)) {
        // The added day makes up for the exclusive window end, so a holiday on the scanned finish
        // day is still inside.
        const DateTime candidate = *finish + boost::gregorian::days(1);
        if (latest.is_not_a_date_time() || candidate > latest) {
          latest = candidate;
        }
      }
    }
  }
  if (reader.finishDate.year != 0) {
    latest = DateTime(p3_checked_date(reader.finishDate.day, reader.finishDate.month, reader.finishDate.year));
  }

  // If neither source gave a finish, latest is still not_a_date_time and the window would have no
  // end, so the shift is skipped.
  if (reader.yearlyHolidayFlag && !latest.is_special()) {
    const DateTime windowStart(date_from_p3(reader.startDate));
    for (const auto& calendar : storepoint.calendars()) {
      if (!p3_shift_yearly_holidays(*calendar, windowStart, latest)) {
        break;
      }
    }
  }

  // The chosen number may have no entry, for example when its calendar was skipped for having no
  // working day. The first calendar of the storepoint then becomes the default.
  const auto chosenCalendar = chosen ? calendars.find(*chosen) : calendars.end();
  if (chosenCalendar != calendars.end()) {
    storepoint.setDefaultCalendar(chosenCalendar->second);
  } else {
    // The call to front() below needs a non-empty list, so a calendar without non-working rules is
    // created first.
    if (storepoint.calendars().empty()) {
      TVX_LOG_ERROR("No calendars at all in this import. Create a 7-day calendar so we at least have something.");
      storepoint.addCalendar(std::make_unique<Calendar>("7 Day"));
    }
    storepoint.setDefaultCalendar(storepoint.calendars().front().get());
  }
  for (const auto& calendar : storepoint.calendars()) {
    TVX_LOG_INFO("  - Calendar: {}", calendar->name());
    TVX_LOG_INFO("    - Non-Working Definitions: {}", calendar->nonWork().size());
  }
  return true;
}

} // namespace tvx
