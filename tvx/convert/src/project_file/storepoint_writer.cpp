/*
 * Writes one storepoint as nested XML elements: its own attributes first, then calendars, codes,
 * field definitions, activities, resources, relationships, cost accounts and checker explanations.
 * write_storepoint drives the sequence, and the helpers receive the same printer, so their call
 * order is the order in the document. The scope objects keep an element open for as long as its
 * block runs, which is what nests the children. Calendars and activity codes can also be written
 * on their own, from a list that belongs to no storepoint.
 */
#include "tvx/convert/project_file/checker_vocabulary.hpp"
#include "tvx/convert/project_file/fill_pen_text.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/schedule_writer.hpp"
#include "tvx/convert/project_file/sorted_entries.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/monthly.hpp"
#include "tvx/core/calendar/weekly.hpp"
#include "tvx/core/calendar/yearly.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/values/color.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_map>

namespace tvx {
namespace {

void write_storepoint_attributes(ProjectXmlPrinter& printer, const Storepoint& storepoint) {
  printer.attribute(tqd::name, storepoint.getName());
  printer.attribute(tqd::uuid, cached_uuid_to_string(storepoint.getUuid()));
  printer.attribute(tqd::parent_uuid, cached_uuid_to_string(storepoint.getParentUuid()));
  printer.attribute(tqd::creation_time, cached_ptime_to_string(storepoint.getCreationTime()));
  printer.attribute(tqd::start, cached_ptime_to_string(storepoint.getStartDate()));
  // The stored finish, also when unset: the reader keeps what it reads.
  printer.attribute(tqd::finish, cached_ptime_to_string(storepoint.getFinishDate()));
  printer.attribute(tqd::data_date, cached_ptime_to_string(storepoint.getDataDate()));
  // A storepoint without a default calendar writes an empty name, so the attribute is present
  // either way.
  const Calendar* calendar = storepoint.getDefaultCalendar();
  printer.attribute(tqd::default_calendar, calendar ? std::string_view(calendar->name()) : std::string_view());
  printer.attribute(tqd::id_increment, std::to_string(static_cast<std::uint32_t>(storepoint.getIdIncrement())));
  const SchedulingOptions& options = storepoint.getOptions();
  // One enum value is spread over two flags here, as with the logic and continuity options below.
  // RetainedLogic, for example, writes retained_logic as true and progress_override as false.
  printer.attribute(tqd::status_on_master, options.statusOn == StatusOn::Master);
  // The ignore attributes hold the opposite of the use options. read_scheduling_options inverts
  // them again, so the two sides must change together.
  printer.attribute(tqd::ignore_actuals, !options.useActuals);
  printer.attribute(tqd::ignore_data_date, !options.useDataDate);
  printer.attribute(tqd::status_on_current, options.statusOn == StatusOn::Current);
  printer.attribute(tqd::retained_logic, options.outOfSequenceLogic == OutOfSequenceLogic::RetainedLogic);
  printer.attribute(tqd::progress_override, options.outOfSequenceLogic == OutOfSequenceLogic::ProgressOverride);
  printer.attribute(tqd::contiguous, options.progressContinuity == ProgressContinuity::Contiguous);
  printer.attribute(tqd::interruptible, options.progressContinuity == ProgressContinuity::Interruptible);
  printer.attribute(tqd::lag_calendar, lag_calendar_keyword(options.lagCalendar));
  printer.attribute(tqd::ignore_constraints, !options.useConstraints);
}

void write_repetition(ProjectXmlPrinter& printer, const NonWork& rule) {
  printer.attribute(tqd::start, cached_ptime_to_string(rule.start()));
  printer.attribute(tqd::until, cached_ptime_to_string(rule.until()));
  printer.attribute(tqd::interval, std::to_string(static_cast<std::uint32_t>(rule.interval())));
  printer.attribute(tqd::count, std::to_string(rule.count()));
}

// The dynamic casts are tried from top to bottom and the first match wins. A rule class that
// derives from another one tested here has to be tested before it.
void write_rule(ProjectXmlPrinter& printer, const NonWork& rule) {
  XmlElementScope element(printer, tqd::non_work);
  if (dynamic_cast<const Daily*>(&rule)) {
    printer.attribute(tqd::type, tqd::daily_rule);
  } else if (const auto* weekday = dynamic_cast<const InternalWeekly*>(&rule)) {
    printer.attribute(tqd::type, tqd::internal_weekly_rule);
    // A weekday beyond the keyword table falls back to the first keyword, so the lookup stays
    // within the array.
    printer.attribute(tqd::weekday, weekday->weekday() < tqd::weekday_keywords.size()
                                        ? tqd::weekday_keywords[weekday->weekday()]
                                        : tqd::weekday_keywords[0]);
    // An internal weekly rule is fully described by its weekday; returning here leaves out the
    // start, until, interval and count attributes.
    return;
  } else if (dynamic_cast<const Weekly*>(&rule)) {
    printer.attribute(tqd::type, tqd::weekly_rule);
  } else if (const auto* monthly = dynamic_cast<const MonthlyOptions*>(&rule)) {
    // Yearly rules reach this branch as MonthlyOptions too and carry the same two extra
    // attributes, so only the type keyword tells the two kinds apart.
    printer.attribute(tqd::type, dynamic_cast<const Yearly*>(&rule) ? tqd::yearly_rule : tqd::monthly_rule);
    write_repetition(printer, rule);
    printer.attribute(tqd::snaps_to_eom, monthly->snapsToEom() ? "1" : "0");
    printer.attribute(tqd::nth_dow, std::to_string(monthly->nthDow()));
    return;
  }
  write_repetition(printer, rule);
}

// The XML reader refuses documents nested this deep: a deeper tree would be
// saved but could never be opened again.
constexpr std::size_t deepest_readable_element = 98;

// Writes the account and then its children by recursion, so the printer's depth grows with the
// tree. A call made at depth 97 still writes its account, while one at depth 98 throws. The
// exception passes through write_storepoint uncaught, with the earlier sections already sent to
// the printer.
void write_cost_account(ProjectXmlPrinter& printer, const CostAccount& account) {
  if (printer.depth() >= deepest_readable_element) {
    throw std::runtime_error("Cost accounts are nested too deeply to be saved");
  }
  XmlElementScope element(printer, tqd::cost_account);
  printer.attribute(tqd::uuid, cached_uuid_to_string(account.uuid()));
  printer.attribute(tqd::description, account.name());
  for (const auto& child : account.children()) {
    write_cost_account(printer, child);
  }
}

void write_calendar(ProjectXmlPrinter& printer, const Calendar& calendar, bool flagged_default) {
  XmlElementScope calendar_element(printer, tqd::calendar);
  printer.attribute(tqd::name, calendar.name());
  // The flag is written only when it applies; an unflagged calendar has no such attribute at all.
  if (flagged_default) {
    printer.attribute(tqd::default_, true);
  }
  for (const auto& rule : calendar.nonWork()) {
    write_rule(printer, *rule);
  }
}

} // namespace

void write_calendars(ProjectXmlPrinter& printer, const Storepoint& storepoint) {
  XmlElementScope element(printer, tqd::calendars);
  for (const auto& calendar : storepoint.calendars()) {
    // No calendar is flagged here, because the storepoint names its default in an attribute of its
    // own.
    write_calendar(printer, *calendar, false);
  }
}

// Writes calendars that have no storepoint element around them to name the default, so the flag
// goes on the calendar itself. A null flagged_default flags none, but the pointers in the list
// must not be null.
void write_calendar_list(ProjectXmlPrinter& printer, std::span<const Calendar* const> calendars,
                         const Calendar* flagged_default) {
  XmlElementScope element(printer, tqd::calendars);
  for (const Calendar* calendar : calendars) {
    // Names are compared, not addresses, so the default may be a different object from the one in
    // the list. If two listed calendars share that name, both are flagged.
    write_calendar(printer, *calendar, flagged_default && calendar->name() == flagged_default->name());
  }
}

void write_activity_codes(ProjectXmlPrinter& printer, const Storepoint& storepoint) {
  write_activity_code_list(printer, storepoint.activityCodes());
}

void write_activity_code_list(ProjectXmlPrinter& printer, std::span<const ActivityCode> codes) {
  XmlElementScope element(printer, tqd::activity_codes);
  for (const ActivityCode& code : codes) {
    XmlElementScope code_element(printer, tqd::code);
    printer.attribute(tqd::name, code.name());
    printer.attribute(tqd::uuid, cached_uuid_to_string(code.uuid()));
    printer.attribute(tqd::none_uuid, cached_uuid_to_string(code.noneUuid()));
    for (const auto& value : code.values()) {
      XmlElementScope value_element(printer, tqd::value);
      printer.attribute(tqd::name, value.name());
      printer.attribute(tqd::uuid, cached_uuid_to_string(value.uuid()));
      // A value without a color gets no attribute, which keeps an unset color distinct from a
      // chosen one.
      if (value.color()) {
        write_color_attribute(printer, tqd::color, *value.color());
      }
      write_user_defined_values(printer, code.userDefinedValues(value.uuid()));
    }
    // The code's own field values follow its value elements and sit directly under the code,
    // whereas those of a value are nested inside that value.
    write_user_defined_values(printer, code.codeUserDefinedValues());
  }
}

// Writes one library of field definitions under the element name given, which is how the three
// libraries of a storepoint stay apart. An empty library leaves no element behind, unlike
// calendars, codes and cost accounts, whose containers are written even without entries.
void write_user_defined_fields(ProjectXmlPrinter& printer, const char* element, const UserDefinedFieldLibrary& fields) {
  if (fields.empty()) {
    return;
  }
  XmlElementScope library(printer, element);
  // Going through sorted_entries keeps the order in the document independent of how the library
  // iterates.
  for (const auto* entry : sorted_entries(fields)) {
    XmlElementScope field(printer, tqd::field);
    printer.attribute(tqd::uuid, cached_uuid_to_string(entry->first));
    printer.attribute(tqd::name, entry->second.name());
    printer.attribute(tqd::type, user_defined_field_type_name(entry->second.type()));
  }
}

void write_cost_accounts(ProjectXmlPrinter& printer, const Storepoint& storepoint) {
  XmlElementScope element(printer, tqd::cost_accounts);
  write_cost_account(printer, storepoint.costAccounts());
}

// Writes the explanations grouped by kind, in the fixed order of checker_file_explanation_order.
// The checker keys them by activity UUID but the document names the activity by its id, so the
// position table links the two and also supplies the sort key.
void write_checker_explanations(ProjectXmlPrinter& printer, const Storepoint& storepoint) {
  const CPMChecker& checker = storepoint.checker();
  if (checker.explanationCount() == 0) {
    return;
  }
  // Each kind's explanations in the storepoint's activity order.
  std::unordered_map<boost::uuids::uuid, std::size_t, boost::hash<boost::uuids::uuid>> positions;
  for (std::size_t i = 0; i < storepoint.activities().size(); ++i) {
    // If a UUID occurred twice, emplace would keep the first position.
    positions.emplace(storepoint.activities()[i]->getUuid(), i);
  }
  XmlElementScope element(printer, tqd::cpm_checker_explanations);
  for (const ExplanationType type : checker_file_explanation_order) {
    std::vector<std::pair<std::size_t, const Explanation*>> entries;
    for (const auto& [activity, explanation] : checker.explanations(type)) {
      const auto found = positions.find(activity);
      if (found == positions.end()) {
        TVX_LOG_WARN("Invalid Activity requested \"{}\"", cached_uuid_to_string(activity));
        // An explanation whose activity is no longer in the storepoint is dropped with a warning,
        // and the rest are still saved.
        continue;
      }
      entries.emplace_back(found->second, &explanation);
    }
    // Explanations found for the activities at positions 5, 0 and 2 are written as 0, 2, 5,
    // whatever order the checker returned them in.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [position, explanation] : entries) {
      XmlElementScope entry(printer, tqd::explanation);
      printer.attribute(tqd::type, explanation_type_to_string(type));
      printer.attribute(tqd::id, storepoint.activities()[position]->getId());
      printer.attribute(tqd::text, explanation->text);
    }
  }
}

void write_storepoint(ProjectXmlPrinter& printer, const Storepoint& storepoint,
                      const std::function<void(double)>& progress) {
  XmlElementScope element(printer, tqd::storepoint);
  // Attributes belong to the start tag, so they have to be written before the first child element
  // opens.
  write_storepoint_attributes(printer, storepoint);
  write_calendars(printer, storepoint);
  write_activity_codes(printer, storepoint);
  write_user_defined_fields(printer, tqd::user_defined, storepoint.userDefinedFields());
  write_user_defined_fields(printer, tqd::codes_user_defined, storepoint.codeUserDefinedFields());
  write_user_defined_fields(printer, tqd::code_values_user_defined, storepoint.codeValueUserDefinedFields());
  write_activities(printer, storepoint, progress);
  // Resources refer to activities by UUID and this lookup turns each into the id to be written. An
  // unknown UUID is logged and becomes an empty id, so the save goes on. The lambda's return type
  // is deduced, which requires both returns to yield a std::string.
  write_resources(printer, storepoint.resources(), [&storepoint](const boost::uuids::uuid& uuid) {
    if (const Activity* activity = storepoint.findActivity(uuid)) {
      return activity->getId();
    }
    TVX_LOG_WARN("Invalid Activity requested \"{}\"", cached_uuid_to_string(uuid));
    TVX_LOG_ERROR("Invalid activity requested saving resources");
    return std::string();
  });
  write_relationships(printer, storepoint);
  write_cost_accounts(printer, storepoint);
  write_checker_explanations(printer, storepoint);
}

} // namespace tvx
