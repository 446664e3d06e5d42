/*
 * Fills a storepoint's calendars from the CALENDAR table and picks its default one. Base calendars
 * are read first and recorded by id, since a project calendar starts from a copy of the rules and
 * hours of the base it names and then adjusts them by its own clndr_data. CalendarImport carries
 * the state the passes share: the storepoint, which owns the calendars, and the maps from id to
 * calendar and from calendar to hours, which hold plain pointers. The default comes last, because
 * the project's row and the most used calendar are both resolved by id through those maps.
 */
#include "tvx/convert/xer/calendar_import.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/select_columns.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/xer/calendar_data_parser.hpp"
#include "tvx/convert/xer/most_used_calendar.hpp"
#include "tvx/convert/xer/xer_import_context.hpp"
#include "tvx/convert/xer/xer_numbers.hpp"
#include "tvx/convert/xer/xer_clean_text.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/program_calendars.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tvx {
namespace {

// What a calendar row's work pattern says of its hours, kept so that a
// project calendar without data of its own takes its base's.
struct PatternHours {
  XerWorkHours workHours;
  // Hours shared by every working weekday; empty when they differ, when a working day lists no
  // time, when no day works or when there is no data.
  std::optional<double> common;
};

// One instance serves one import. The id and hours maps are the caller's and outlive it, and their
// pointers do not own, so whatever removes a calendar must drop its map entries too.
class CalendarImport {
public:
  CalendarImport(Storepoint& storepoint, XerHoursPerDay& hoursPerDay, XerCalendarsById& calendarsById,
                 XerCalendarWorkHours& workHours)
      : storepoint_(storepoint), hoursPerDay_(hoursPerDay), calendarsById_(calendarsById), workHours_(workHours) {
    // Ids of calendars another storepoint holds never lead to this one's.
    std::unordered_set<const Calendar*> own;
    for (const auto& calendar : storepoint_.calendars()) {
      own.insert(calendar.get());
    }
    // Only addresses are compared, so an entry is dropped without its calendar being touched. The
    // hours maps are left alone here.
    std::erase_if(calendarsById_, [&own](const auto& entry) { return !own.contains(entry.second); });
  }

  // The storepoint's calendars are replaced: calendars of other storepoints
  // and those removed here must never be found through the maps again.
  void clearCalendars() {
    // The addresses are taken before the storepoint lets its calendars go; afterwards they serve
    // only as keys to erase and are never dereferenced. Hours of other storepoints' calendars
    // stay.
    std::unordered_set<const Calendar*> removed;
    for (const auto& calendar : storepoint_.calendars()) {
      removed.insert(calendar.get());
    }
    storepoint_.clearCalendars();
    calendarsById_.clear();
    for (const Calendar* calendar : removed) {
      hoursPerDay_.erase(calendar);
      workHours_.erase(calendar);
    }
    patterns_.clear();
  }

  // With "Site" and "Site 1" taken, "Site" becomes "Site 2"; a free name is returned unchanged.
  std::string uniqueName(std::string_view name) const {
    if (!storepoint_.hasCalendar(name)) {
      return std::string(name);
    }
    for (std::uint64_t n = 1;; ++n) {
      std::string candidate = fmt::format("{} {}", name, n);
      if (!storepoint_.hasCalendar(candidate)) {
        return candidate;
      }
    }
  }

  // Adds a calendar of the name (made unique) and finds it again.
  Calendar* addCalendar(std::string_view name) {
    // The lookup below goes by name, so the name must be unique before the calendar is added, or
    // an earlier calendar of the same name could be returned. Callers still check for null.
    const std::string unique = uniqueName(name);
    storepoint_.addCalendar(std::make_unique<Calendar>(unique));
    return storepoint_.getCalendar(unique);
  }

  // Anything but "N" counts as set, an empty text included; a null column does not. Each flagged
  // row sets the default anew, so the last one read prevails, and project calendars are read after
  // base ones.
  void applyDefaultFlag(Calendar* calendar, std::optional<std::string_view> flag) {
    if (flag && *flag != "N") {
      storepoint_.setDefaultCalendar(calendar);
    }
  }

  // Whether the calendar is one of this storepoint's (the maps may hold
  // others while a combined import fills several storepoints).
  const Calendar* ownCalendar(std::int32_t id) const {
    const auto found = calendarsById_.find(id);
    if (found == calendarsById_.end()) {
      return nullptr;
    }
    for (const auto& calendar : storepoint_.calendars()) {
      if (calendar.get() == found->second) {
        return found->second;
      }
    }
    return nullptr;
  }

  // The hours of one working day: the work pattern's when every working
  // weekday has the same, else day_hr_cnt.
  void record(std::int32_t id, Calendar* calendar, std::optional<double> dayHours, const PatternHours& pattern) {
    // The pattern wins over day_hr_cnt, which wins over the default. Days of 08:00 to 12:00 and
    // 13:00 to 17:00 give 8 hours, so a stated 10 is logged and 8 is stored.
    double hours = dayHours.value_or(xer_default_hours_per_day);
    if (pattern.common) {
      if (dayHours && std::abs(*pattern.common - *dayHours) > 1e-9) {
        TVX_LOG_INFO("Calendar '{}' [{}] works {} hours a day by its work pattern but states {} (using {})",
                     calendar->name(), id, *pattern.common, *dayHours, *pattern.common);
      }
      hours = *pattern.common;
    }
    hoursPerDay_[calendar] = hours;
    workHours_[calendar] = pattern.workHours;
    patterns_[calendar] = pattern;
    // A repeated id leads to the latest calendar recorded under it; the earlier one stays in the
    // storepoint with its hours.
    calendarsById_[id] = calendar;
  }

  const PatternHours* patternOf(const Calendar* calendar) const {
    const auto found = patterns_.find(calendar);
    return found == patterns_.end() ? nullptr : &found->second;
  }

  Storepoint& storepoint() { return storepoint_; }
  const XerCalendarsById& calendarsById() const { return calendarsById_; }

private:
  Storepoint& storepoint_;
  XerHoursPerDay& hoursPerDay_;
  XerCalendarsById& calendarsById_;
  XerCalendarWorkHours& workHours_;
  // Filled by record() so that project calendars can take the pattern of their base; it lasts only
  // as long as this import.
  std::unordered_map<const Calendar*, PatternHours> patterns_;
};

// Four days of 8 hours and one of 6 have no common figure: the optional stays empty and record()
// falls back to day_hr_cnt.
PatternHours pattern_of(const ParsedXerCalendar& parsed) {
  return PatternHours{work_hours_of(parsed), parsed.commonWorkingHours()};
}

// A positive, finite number of hours; empty for anything else.
std::optional<double> stated_hours(std::optional<std::string_view> text) {
  if (!text) {
    return std::nullopt;
  }
  const auto value = xer::number_from_str(*text);
  // The negated comparison rejects NaN along with zero and negative values, since NaN > 0.0 is
  // false.
  if (!value || !(*value > 0.0)) {
    return std::nullopt;
  }
  return value;
}

std::unique_ptr<NonWork> single_day(DateTime day) {
  // The time of day is dropped. An exception on 4 March passes 4 March and 5 March as the two
  // dates.
  const Date date = day.date();
  return std::make_unique<Daily>(date, date + boost::gregorian::days(1), 1, 1);
}

// Exceptions that work add no rule; the calendar's other rules stay as they are.
void add_non_working_exceptions(Calendar& calendar, const ParsedXerCalendar& parsed) {
  for (const auto& [day, works] : parsed.exceptions) {
    if (!works) {
      calendar.addNonWork(single_day(day));
    }
  }
}

// Data without its week (cut short, or empty) leaves every day working,
// which moves every date of the calendar's activities: worth a warning.
void warn_without_week(const ParsedXerCalendar& parsed, std::string_view name, std::int32_t id) {
  if (!parsed.hasDaysOfWeek) {
    TVX_LOG_WARN("Calendar data for '{}' [{}] lists no days of the week (every day works)", name, id);
  }
}

// The CALENDAR queries' columns in SELECT order: base calendars lack a base.
constexpr SelectColumns base_calendar_columns{"clndr_id", "default_flag", "clndr_name", "clndr_data", "day_hr_cnt"};
// The same list builds the query and gives the reading positions by name, which keeps the two in
// step when a column is added or moved.
constexpr SelectColumns project_calendar_columns{"clndr_id",   "default_flag",  "clndr_name",
                                                 "clndr_data", "base_clndr_id", "day_hr_cnt"};

// importCalendars() takes NotPrepared as success with the storepoint unchanged. Failed means an
// error while stepping: the import reports failure, and calendars already added stay.
enum class BaseOutcome { Read, NotPrepared, Failed };

BaseOutcome import_base_calendars(CalendarImport& import, SqliteDatabase& database) {
  constexpr const auto& columns = base_calendar_columns;
  SqliteStatement statement =
      database.prepare(select_query(columns, "CALENDAR WHERE clndr_type='CA_Base'"));
  if (!statement) {
    return BaseOutcome::NotPrepared;
  }
  bool first = true;
  for (;;) {
    const SqliteStep step = statement.step();
    if (step == SqliteStep::Done) {
      return BaseOutcome::Read;
    }
    if (step == SqliteStep::Error) {
      TVX_LOG_ERROR("SQLITE3 error getting base calendar row");
      return BaseOutcome::Failed;
    }
    // Clearing waits for the first row, so a query that fails at once or finds no base calendar
    // leaves the storepoint's calendars in place.
    if (first) {
      import.clearCalendars();
      first = false;
    }
    const std::int32_t id = column_int(statement, columns.position("clndr_id")).value_or(0);
    const auto name = xer_clean_text(statement, columns.position("clndr_name"));
    // A row skipped here never reaches record(), so its id is not mapped to a new calendar.
    if (!name || name->empty()) {
      TVX_LOG_WARN("Null calendar name for {} (skipping)", id);
      continue;
    }
    Calendar* calendar = import.addCalendar(*name);
    if (!calendar) {
      TVX_LOG_WARN("Could not lookup calendar '{}' [{}] despite just adding it (skipping)", *name, id);
      continue;
    }
    import.applyDefaultFlag(calendar, column_text(statement, columns.position("default_flag")));
    PatternHours pattern;
    const auto data = column_text(statement, columns.position("clndr_data"));
    if (!data) {
      TVX_LOG_WARN("Null calendar data for '{}' [{}] (keeping but without non-work definitions)", *name, id);
    } else {
      try {
        const ParsedXerCalendar parsed = parseCalendarData(*data);
        warn_without_week(parsed, *name, id);
        // Taken before the rules are added, so the hours survive if adding a rule throws. If
        // parsing itself throws, the pattern stays empty and day_hr_cnt or the default decides.
        pattern = pattern_of(parsed);
        // The parser and InternalWeekly are given the same index, 0 to 6; day number 1 in the text
        // is index 0.
        for (std::uint16_t weekday = 0; weekday < 7; ++weekday) {
          if (!parsed.workDays[weekday]) {
            calendar->addNonWork(std::make_unique<InternalWeekly>(weekday));
          }
        }
        add_non_working_exceptions(*calendar, parsed);
      } catch (const std::exception& e) {
        TVX_LOG_WARN("Exception adding non-works to '{}' [{}] (skipping remaining non-works). Exception: {}", *name,
                     id, e.what());
      }
    }
    import.record(id, calendar, stated_hours(column_text(statement, columns.position("day_hr_cnt"))), pattern);
  }
}

// Runs after the base calendars are recorded. The query sets no order, so a base that is itself a
// project calendar is found only if its row came earlier. A query that cannot be prepared is no
// failure here; the base calendars stand alone.
bool import_project_calendars(CalendarImport& import, SqliteDatabase& database) {
  constexpr const auto& columns = project_calendar_columns;
  SqliteStatement statement =
      database.prepare(select_query(columns, "CALENDAR WHERE clndr_type='CA_Project' OR clndr_type IS NULL"));
  if (!statement) {
    return true;
  }
  for (;;) {
    const SqliteStep step = statement.step();
    if (step == SqliteStep::Done) {
      return true;
    }
    if (step == SqliteStep::Error) {
      TVX_LOG_WARN("SQLITE3 error getting project calendar row");
      return false;
    }
    const std::int32_t id = column_int(statement, columns.position("clndr_id")).value_or(0);
    const auto name = xer_clean_text(statement, columns.position("clndr_name"));
    if (!name || name->empty()) {
      TVX_LOG_WARN("XER import: NULL calendar name column");
      continue;
    }
    Calendar* calendar = import.addCalendar(*name);
    if (!calendar) {
      continue;
    }
    import.applyDefaultFlag(calendar, column_text(statement, columns.position("default_flag")));

    PatternHours pattern;
    const auto base_text = column_text(statement, columns.position("base_clndr_id"));
    if (base_text && !base_text->empty()) {
      if (const auto base_id = xer::leading_int_from_str(*base_text)) {
        if (const Calendar* base = import.ownCalendar(*base_id)) {
          // A copy of the base: its rules (the calendar keeps its own name).
          for (const auto& rule : base->nonWork()) {
            // Cloned because each calendar holds rules of its own: the removals further down must
            // not touch the base's.
            calendar->addNonWork(rule->clone());
          }
          // Null when the base was in the storepoint before this import and so was never recorded
          // by it; the pattern then stays empty.
          if (const PatternHours* base_pattern = import.patternOf(base)) {
            pattern = *base_pattern;
          }
        }
      }
    }

    const auto data = column_text(statement, columns.position("clndr_data"));
    // Without data of its own the calendar keeps the rules and the pattern copied from its base.
    if (!data || data->empty()) {
      TVX_LOG_WARN("Null calendar data for '{}' [{}] (keeping base definitions only)", *name, id);
    } else {
      try {
        const ParsedXerCalendar parsed = parseCalendarData(*data);
        warn_without_week(parsed, *name, id);
        // Replaces the base's pattern as a whole, even when the new one has no common hours. If
        // parsing throws, the base's pattern remains.
        pattern = pattern_of(parsed);
        // The weekly rules are collected first because the loop below adds to and removes from the
        // list being walked here.
        std::vector<const InternalWeekly*> weekly;
        for (const auto& rule : calendar->nonWork()) {
          if (const auto* internal = dynamic_cast<const InternalWeekly*>(rule.get())) {
            weekly.push_back(internal);
          }
        }
        // The calendar's own week overrides the copied one: if the base closes weekday 6 and this
        // data works on it, the copied rule is removed. Copied rules of other kinds, such as
        // single days, stay.
        for (std::uint16_t weekday = 0; weekday < 7; ++weekday) {
          if (parsed.workDays[weekday]) {
            const auto found = std::find_if(weekly.begin(), weekly.end(), [weekday](const InternalWeekly* rule) {
              return rule && rule->weekday() == weekday;
            });
            if (found != weekly.end()) {
              // The collected pointer is cleared after the removal, and the search above skips
              // null entries, so a removed rule is not looked at again.
              calendar->removeNonWork(*found);
              *found = nullptr;
            }
          } else {
            calendar->addNonWork(std::make_unique<InternalWeekly>(weekday));
          }
        }
        add_non_working_exceptions(*calendar, parsed);
      } catch (const std::exception&) {
        // Calendar data that cannot be read leaves the rules added so far.
      }
    }

    const auto hours_text = column_text(statement, columns.position("day_hr_cnt"));
    if (!hours_text || hours_text->empty()) {
      TVX_LOG_WARN("XER import: NULL hours per day calendar column");
    }
    import.record(id, calendar, stated_hours(hours_text), pattern);
  }
}

// The calendar the project's row names (PROJECT.clndr_id), when it is one
// of this storepoint's: the project's own default, which the schedule's
// tasks without a calendar of their own take in the file's program.
Calendar* project_calendar(CalendarImport& import, SqliteDatabase& database, std::int32_t projectId) {
  SqliteStatement statement = database.prepare("SELECT clndr_id FROM PROJECT WHERE proj_id=?;");
  if (!statement) {
    return nullptr;
  }
  // SQLite numbers parameters from 1 but result columns from 0, hence the 0 in the read below.
  statement.bindInt(1, projectId);
  if (statement.step() != SqliteStep::Row) {
    return nullptr;
  }
  const std::optional<std::int32_t> id = column_int(statement, 0);
  if (!id || !import.ownCalendar(*id)) {
    return nullptr;
  }
  // ownCalendar() gives a const pointer, so the mutable one is fetched from the map; at() cannot
  // throw, as the id was just found there.
  return import.calendarsById().at(*id);
}

// The project's calendar, else the one the flags chose, else the most used.
void choose_default_calendar(CalendarImport& import, SqliteDatabase& database, std::int32_t projectId) {
  Storepoint& storepoint = import.storepoint();
  if (Calendar* own = project_calendar(import, database, projectId)) {
    TVX_LOG_INFO("Setting the default calendar to the project's calendar: {}", own->name());
    storepoint.setDefaultCalendar(own);
    return;
  }
  const Calendar* current = storepoint.getDefaultCalendar();
  // The shared blank calendar stands for no choice, so only a real default set by a flag, or
  // already present, ends the search here.
  if (current && current != &blank_calendar()) {
    return;
  }
  Calendar* chosen = nullptr;
  const XerMostUsedCalendar most_used = most_used_calendar(database);
  // None of the outcomes without a calendar stops the import: each leaves `chosen` null for the
  // fallback below.
  if (most_used.outcome == XerMostUsedCalendar::Outcome::NotPrepared) {
    TVX_LOG_ERROR("Sqlite3 error looking up most used calendar: {}", most_used.error);
  } else if (most_used.outcome == XerMostUsedCalendar::Outcome::Failed) {
    TVX_LOG_ERROR("SQLITE3 error");
  } else if (most_used.outcome == XerMostUsedCalendar::Outcome::NoTasks) {
    // A file without tasks: nothing to count, not a failure.
    TVX_LOG_INFO("SQLITE3 error");
  } else if (most_used.outcome == XerMostUsedCalendar::Outcome::Found) {
    // A null id becomes 0, the key under which calendar rows with a null id are recorded.
    const std::int32_t id = most_used.id.value_or(0);
    const auto found = import.calendarsById().find(id);
    if (found != import.calendarsById().end() && import.ownCalendar(id)) {
      chosen = found->second;
      TVX_LOG_INFO("No default calendar found. Setting to the most used calendar: {} (id: {})", chosen->name(), id);
    }
  }
  if (!chosen) {
    if (storepoint.calendars().empty()) {
      TVX_LOG_INFO("No default calendar found, couldn't find most used calendar, and no calendars found at all. "
                   "Setting default to 7 Day calendar.");
      // This calendar gets no rules and does not pass through record(), so the id and hours maps
      // have no entry for it.
      chosen = import.addCalendar("7 Day");
    } else {
      TVX_LOG_INFO("No default calendar found and couldn't find most used calendar. Setting to first calendar "
                   "stored.");
      chosen = storepoint.calendars().front().get();
    }
  }
  storepoint.setDefaultCalendar(chosen);
}

} // namespace

// Returns false only when stepping through the base or project rows fails, and then no default is
// chosen. If the base query cannot be prepared, it returns true before the project calendars and
// the default are looked at.
bool importCalendars(const XerImportContext& context) {
  SqliteDatabase& database = context.database;
  CalendarImport import(context.storepoint, context.maps.hoursPerDay, context.maps.calendarsById,
                        context.maps.workHours);
  const BaseOutcome base = import_base_calendars(import, database);
  if (base == BaseOutcome::NotPrepared) {
    return true;
  }
  if (base == BaseOutcome::Failed) {
    return false;
  }
  if (!import_project_calendars(import, database)) {
    return false;
  }
  choose_default_calendar(import, database, context.projectId);
  return true;
}

} // namespace tvx
