/*
 * Turns each calendar's non-work rules into two kinds of record: CLDR with a seven-letter workday
 * mask, and HOLI with the holidays. Internal weekly rules shape the mask; daily, weekly, monthly
 * and yearly rules supply holidays. A holiday is written either once without a year, if the rule
 * repeats yearly and covers the project, or as one dated entry for each non-work day within the
 * project range. Both writers walk the storepoint's calendars in the same order and take the
 * calendar codes from a table that must be filled first.
 */
#include "tvx/convert/sdef/sdef_calendar_records.hpp"

#include "tvx/convert/sdef/sdef_codes.hpp"
#include "tvx/convert/sdef/sdef_dates.hpp"
#include "tvx/convert/sdef/sdef_output.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/monthly.hpp"
#include "tvx/core/calendar/weekly.hpp"
#include "tvx/core/calendar/work_mask.hpp"
#include "tvx/core/calendar/yearly.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/ticks.hpp"

#include <bit>

namespace tvx {
namespace {

constexpr std::size_t sdef_holidays_per_line = 15;

// The project range the dated holidays cover: from the project start to the
// project end day of the project finish (exclusive); start not-a-date-time
// when there is none.
struct SdefHolidayRange {
  DateTime start;
  DateTime endDay;
};

SdefHolidayRange sdef_holiday_range(const Storepoint& storepoint) {
  return SdefHolidayRange{storepoint.projectStart(), sdef_project_end_day(storepoint.projectFinish())};
}

void sdef_add_dated_holidays(const NonWork& rule, const SdefHolidayRange& range, std::set<std::string>& out) {
  // Without a usable range there is nothing to list. A start on the end day itself also counts as
  // empty, because that day is exclusive.
  if (range.start.is_special() || range.endDay.is_special() || midnight_of(range.start) >= range.endDay) {
    return;
  }
  // The last tick before the end day is passed as the end, which keeps the exclusive end day out
  // of the request.
  const WorkMask mask = rule.nonWorkPeriods(range.start, one_tick_before(range.endDay));
  const auto words = mask.bits().words();
  for (std::size_t w = 0; w < words.size(); ++w) {
    // Clearing the lowest set bit on each turn visits just the set bits: a word of binary 10100
    // gives bits 2 and 4, then ends.
    for (auto word = words[w]; word != 0; word &= word - 1) {
      // Bits count days from the mask's start, 64 to a word: word 1, bit 3 is day 67.
      const std::size_t bit = w * 64 + static_cast<std::size_t>(std::countr_zero(word));
      if (bit >= mask.size()) {
        break;
      }
      out.insert(sdef_date_text(mask.start() + boost::gregorian::days(static_cast<long>(bit))));
    }
  }
}

// A date without a year stands for every year, so the rule has to begin early enough and last
// until the project's end day. With a project start in 2024, a rule starting in 2025 still passes
// and one starting in 2026 does not.
bool sdef_passes_yearless_test(const NonWork& rule, const SdefHolidayRange& range,
                               const SdefExportSettings& settings) {
  if (!settings.yearless_holidays || rule.start().is_special() || range.start.is_special() ||
      range.endDay.is_special()) {
    return false;
  }
  return rule.start().date().year() <= range.start.date().year() + 1 && !(rule.until() < range.endDay);
}

void sdef_add_rule_holidays(const NonWork& rule, std::int32_t yearlessInterval, const SdefHolidayRange& range,
                            const SdefExportSettings& settings, std::set<std::string>& out) {
  // The interval is 12 for monthly rules and 1 for yearly ones, both meaning once a year. A rule
  // with another interval or a count is listed date by date.
  if (rule.interval() == yearlessInterval && rule.count() == 0 && sdef_passes_yearless_test(rule, range, settings)) {
    out.insert(sdef_yearless_date_text(rule.start()));
  } else {
    sdef_add_dated_holidays(rule, range, out);
  }
}

} // namespace

std::string sdef_workday_mask(const Calendar& calendar) {
  std::string mask(7, 'Y');
  for (const auto& rule : calendar.nonWork()) {
    // The weekday number is the index into the mask, hence the bound of 7. Rules for weekdays 0
    // and 6 give NYYYYYN.
    if (const auto* weekly = dynamic_cast<const InternalWeekly*>(rule.get()); weekly && weekly->weekday() < 7) {
      mask[weekly->weekday()] = 'N';
    }
  }
  return mask;
}

std::set<std::string> sdef_holidays(const Storepoint& storepoint, const Calendar& calendar,
                                    const SdefExportSettings& settings) {
  const SdefHolidayRange range = sdef_holiday_range(storepoint);
  // The set drops a day that several rules name and orders the entries as text, so 01FEB24 comes
  // before 02JAN24.
  std::set<std::string> holidays;
  for (const auto& owned : calendar.nonWork()) {
    const NonWork& rule = *owned;
    if (dynamic_cast<const Daily*>(&rule) || dynamic_cast<const Weekly*>(&rule)) {
      sdef_add_dated_holidays(rule, range, holidays);
    } else if (dynamic_cast<const Monthly*>(&rule)) {
      sdef_add_rule_holidays(rule, 12, range, settings, holidays);
    } else if (dynamic_cast<const Yearly*>(&rule)) {
      sdef_add_rule_holidays(rule, 1, range, settings, holidays);
    }
  }
  return holidays;
}

void sdef_write_cldr(const Storepoint& storepoint, SdefOutput& out, const SdefCalendarCodes& codes) {
  for (const auto& calendar : storepoint.calendars()) {
    out.record("CLDR")
        .text(codes.of(calendar.get()), 1)
        .text(sdef_workday_mask(*calendar), 7)
        .cutText(calendar->name(), 30)
        .endLine();
  }
}

void sdef_write_holi(const Storepoint& storepoint, SdefOutput& out, const SdefExportSettings& settings,
                     const SdefCalendarCodes& codes) {
  for (const auto& calendar : storepoint.calendars()) {
    const std::set<std::string> holidays = sdef_holidays(storepoint, *calendar, settings);
    std::size_t onLine = 0;
    for (const std::string& holiday : holidays) {
      // A full line is closed only when another holiday follows, so 15 holidays give one line and
      // 16 give two, the second with a single entry.
      if (onLine == sdef_holidays_per_line) {
        out.endLine();
        onLine = 0;
      }
      if (onLine == 0) {
        out.record("HOLI").raw(" ").raw(codes.of(calendar.get()));
      }
      out.raw(" ").raw(holiday);
      ++onLine;
    }
    // Closes the last line; a calendar without holidays has opened none and writes nothing.
    if (onLine > 0) {
      out.endLine();
    }
  }
}

} // namespace tvx
