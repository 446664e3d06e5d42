#include "tvx/convert/project_file/checker_vocabulary.hpp"
#include "tvx/convert/project_file/fill_pen_text.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/schedule_writer.hpp"
#include "tvx/convert/project_file/sorted_entries.hpp"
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

constexpr std::array<std::string_view, 7> weekday_keywords{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

void write_storepoint_attributes(ProjectXmlPrinter& printer, const Storepoint& storepoint) {
  printer.attribute("name", storepoint.getName());
  printer.attribute("uuid", cached_uuid_to_string(storepoint.getUuid()));
  printer.attribute("parent_uuid", cached_uuid_to_string(storepoint.getParentUuid()));
  printer.attribute("creation_time", cached_ptime_to_string(storepoint.getCreationTime()));
  printer.attribute("start", cached_ptime_to_string(storepoint.getStartDate()));
  // The stored finish, also when unset: the reader keeps what it reads.
  printer.attribute("finish", cached_ptime_to_string(storepoint.getFinishDate()));
  printer.attribute("data_date", cached_ptime_to_string(storepoint.getDataDate()));
  const Calendar* calendar = storepoint.getDefaultCalendar();
  printer.attribute("default_calendar", calendar ? std::string_view(calendar->name()) : std::string_view());
  printer.attribute("id_increment", std::to_string(static_cast<std::uint32_t>(storepoint.getIdIncrement())));
  const SchedulingOptions& options = storepoint.getOptions();
  printer.attribute("status_on_master", options.statusOn == StatusOn::Master);
  printer.attribute("ignore_actuals", !options.useActuals);
  printer.attribute("ignore_data_date", !options.useDataDate);
  printer.attribute("status_on_current", options.statusOn == StatusOn::Current);
  printer.attribute("retained_logic", options.outOfSequenceLogic == OutOfSequenceLogic::RetainedLogic);
  printer.attribute("progress_override", options.outOfSequenceLogic == OutOfSequenceLogic::ProgressOverride);
  printer.attribute("contiguous", options.progressContinuity == ProgressContinuity::Contiguous);
  printer.attribute("interruptible", options.progressContinuity == ProgressContinuity::Interruptible);
  printer.attribute("lag_calendar", lag_calendar_keyword(options.lagCalendar));
  printer.attribute("ignore_constraints", !options.useConstraints);
}

void write_repetition(ProjectXmlPrinter& printer, const NonWork& rule) {
  printer.attribute("start", cached_ptime_to_string(rule.start()));
  printer.attribute("until", cached_ptime_to_string(rule.until()));
  printer.attribute("interval", std::to_string(static_cast<std::uint32_t>(rule.interval())));
  printer.attribute("count", std::to_string(rule.count()));
}

void write_rule(ProjectXmlPrinter& printer, const NonWork& rule) {
  XmlElementScope element(printer, "non_work");
  if (dynamic_cast<const Daily*>(&rule)) {
    printer.attribute("type", "daily");
  } else if (const auto* weekday = dynamic_cast<const InternalWeekly*>(&rule)) {
    printer.attribute("type", "internal_weekly");
    printer.attribute("weekday", weekday->weekday() < weekday_keywords.size() ? weekday_keywords[weekday->weekday()]
                                                                               : weekday_keywords[0]);
    return;
  } else if (dynamic_cast<const Weekly*>(&rule)) {
    printer.attribute("type", "weekly");
  } else if (const auto* monthly = dynamic_cast<const MonthlyOptions*>(&rule)) {
    printer.attribute("type", dynamic_cast<const Yearly*>(&rule) ? "yearly" : "monthly");
    write_repetition(printer, rule);
    printer.attribute("snaps_to_eom", monthly->snapsToEom() ? "1" : "0");
    printer.attribute("nth_dow", std::to_string(monthly->nthDow()));
    return;
  }
  write_repetition(printer, rule);
}

// The XML reader refuses documents nested this deep: a deeper tree would be
// saved but could never be opened again.
constexpr std::size_t deepest_readable_element = 98;

void write_cost_account(ProjectXmlPrinter& printer, const CostAccount& account) {
  if (printer.depth() >= deepest_readable_element) {
    throw std::runtime_error("Cost accounts are nested too deeply to be saved");
  }
  XmlElementScope element(printer, "cost_account");
  printer.attribute("uuid", cached_uuid_to_string(account.uuid()));
  printer.attribute("description", account.name());
  for (const auto& child : account.children()) {
    write_cost_account(printer, child);
  }
}

} // namespace

void write_calendars(ProjectXmlPrinter& printer, const Storepoint& storepoint) {
  XmlElementScope element(printer, "calendars");
  for (const auto& calendar : storepoint.calendars()) {
    XmlElementScope calendar_element(printer, "calendar");
    printer.attribute("name", calendar->name());
    for (const auto& rule : calendar->nonWork()) {
      write_rule(printer, *rule);
    }
  }
}

void write_activity_codes(ProjectXmlPrinter& printer, const Storepoint& storepoint) {
  XmlElementScope element(printer, "activity_codes");
  for (const ActivityCode& code : storepoint.activityCodes()) {
    XmlElementScope code_element(printer, "code");
    printer.attribute("name", code.name());
    printer.attribute("uuid", cached_uuid_to_string(code.uuid()));
    printer.attribute("none_uuid", cached_uuid_to_string(code.noneUuid()));
    for (const auto& value : code.values()) {
      XmlElementScope value_element(printer, "value");
      printer.attribute("name", value.name());
      printer.attribute("uuid", cached_uuid_to_string(value.uuid()));
      if (value.color()) {
        write_color_attribute(printer, "color", *value.color());
      }
      write_user_defined_values(printer, code.userDefinedValues(value.uuid()));
    }
    write_user_defined_values(printer, code.codeUserDefinedValues());
  }
}

void write_user_defined_fields(ProjectXmlPrinter& printer, const char* element, const UserDefinedFieldLibrary& fields) {
  if (fields.empty()) {
    return;
  }
  XmlElementScope library(printer, element);
  for (const auto* entry : sorted_entries(fields)) {
    XmlElementScope field(printer, "field");
    printer.attribute("uuid", cached_uuid_to_string(entry->first));
    printer.attribute("name", entry->second.name());
    printer.attribute("type", user_defined_field_type_name(entry->second.type()));
  }
}

void write_cost_accounts(ProjectXmlPrinter& printer, const Storepoint& storepoint) {
  XmlElementScope element(printer, "cost_accounts");
  write_cost_account(printer, storepoint.costAccounts());
}

void write_checker_explanations(ProjectXmlPrinter& printer, const Storepoint& storepoint) {
  const CPMChecker& checker = storepoint.checker();
  if (checker.explanationCount() == 0) {
    return;
  }
  // Each kind's explanations in the storepoint's activity order.
  std::unordered_map<boost::uuids::uuid, std::size_t, boost::hash<boost::uuids::uuid>> positions;
  for (std::size_t i = 0; i < storepoint.activities().size(); ++i) {
    positions.emplace(storepoint.activities()[i]->getUuid(), i);
  }
  XmlElementScope element(printer, "cpm_checker_explanations");
  for (const ExplanationType type : checker_file_explanation_order) {
    std::vector<std::pair<std::size_t, const Explanation*>> entries;
    for (const auto& [activity, explanation] : checker.explanations(type)) {
      const auto found = positions.find(activity);
      if (found == positions.end()) {
        TVX_LOG_WARN("Invalid Activity requested \"{}\"", cached_uuid_to_string(activity));
        continue;
      }
      entries.emplace_back(found->second, &explanation);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [position, explanation] : entries) {
      XmlElementScope entry(printer, "explanation");
      printer.attribute("type", explanation_type_to_string(type));
      printer.attribute("id", storepoint.activities()[position]->getId());
      printer.attribute("text", explanation->text);
    }
  }
}

void write_storepoint(ProjectXmlPrinter& printer, const Storepoint& storepoint,
                      const std::function<void(double)>& progress) {
  XmlElementScope element(printer, "storepoint");
  write_storepoint_attributes(printer, storepoint);
  write_calendars(printer, storepoint);
  write_activity_codes(printer, storepoint);
  write_user_defined_fields(printer, "user_defined", storepoint.userDefinedFields());
  write_user_defined_fields(printer, "codes_user_defined", storepoint.codeUserDefinedFields());
  write_user_defined_fields(printer, "code_values_user_defined", storepoint.codeValueUserDefinedFields());
  write_activities(printer, storepoint, progress);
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
