/*
 * Reads a storepoint's calendars and their non-working rules into LoadedCalendars. The file
 * version picks one of two dialects for the whole run, and each has its own element names and rule
 * reader. Both readers produce the same NonWork classes, so old rules are translated as they load.
 * A rule of unknown type, or an old one with an unreadable date, is dropped and its calendar kept,
 * but a malformed number read through int32_or_throw throws out of the load.
 */
#include "tvx/convert/project_file/calendars_reader.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/file_date_time.hpp"
#include "tvx/convert/project_file/legacy_date_text.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/monthly.hpp"
#include "tvx/core/calendar/weekly.hpp"
#include "tvx/core/calendar/yearly.hpp"
#include "tvx/core/utilities/log.hpp"

#include <tinyxml2.h>

#include <array>
#include <cstdint>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

// The result is the keyword's position in weekday_keywords. A missing or unknown text gives 0, the
// same as the first keyword.
std::uint16_t weekday_of(std::optional<std::string_view> text) {
  for (std::size_t day = 0; day < tqd::weekday_keywords.size(); ++day) {
    if (text == tqd::weekday_keywords[day]) {
      return static_cast<std::uint16_t>(day);
    }
  }
  return 0;
}

std::int32_t whole_number(const tinyxml2::XMLElement& element, const char* name) {
  const auto text = attribute_text(element, name);
  // A missing attribute counts as 0, but one that is present and malformed throws.
  return text ? int32_or_throw(*text) : 0;
}

// Occurrence limits and week ordinals cannot be negative.
std::uint32_t count_number(const tinyxml2::XMLElement& element, const char* name) {
  const std::int32_t value = whole_number(element, name);
  return value < 0 ? 0u : static_cast<std::uint32_t>(value);
}

// A missing date becomes not_a_date_time, which stays distinct from the endless "+infinity". For
// other texts the time of day is dropped.
date day_of(std::optional<std::string_view> text) {
  if (!text) {
    return date(boost::date_time::not_a_date_time);
  }
  if (*text == "+infinity") {
    return date(boost::date_time::pos_infin);
  }
  return file_date_time(*text).date();
}

std::unique_ptr<NonWork> current_rule(const tinyxml2::XMLElement& element) {
  const std::string_view type = attribute_text(element, tqd::type).value_or("");
  const date first = day_of(attribute_text(element, tqd::start));
  const date last = day_of(attribute_text(element, tqd::until));
  // The numbers are read before the type is looked at, so a malformed one throws even for a rule
  // that has no use for it, such as the internal weekly one.
  const std::int32_t interval = whole_number(element, tqd::interval);
  const std::uint32_t count = count_number(element, tqd::count);
  // Older writers misspelt the flag; both names are read.
  const auto snaps_text = attribute_or_legacy(element, tqd::snaps_to_eom, tqd::snaps_tp_eom);
  const bool snaps = snaps_text ? whole_number_flag_or_throw(*snaps_text) : false;
  const std::uint32_t nth_dow = count_number(element, tqd::nth_dow);
  if (type == tqd::daily_rule) {
    return std::make_unique<Daily>(first, last, interval, count);
  }
  if (type == tqd::weekly_rule) {
    return std::make_unique<Weekly>(first, last, interval, count);
  }
  if (type == tqd::monthly_rule) {
    return std::make_unique<Monthly>(first, last, interval, count, snaps, nth_dow);
  }
  if (type == tqd::yearly_rule) {
    return std::make_unique<Yearly>(first, last, interval, count, snaps, nth_dow);
  }
  if (type == tqd::internal_weekly_rule) {
    return std::make_unique<InternalWeekly>(weekday_of(attribute_text(element, tqd::weekday)));
  }
  // load_calendars skips a null rule, so an unknown type costs that rule only.
  return nullptr;
}

// The interval of an old repeating rule: 1 unless a whole number is given.
std::int32_t old_interval(const tinyxml2::XMLElement& element, const char* name) {
  const auto text = attribute_text(element, name);
  return text ? int32_from_text(*text).value_or(1) : 1;
}

// The end of an old repeating rule: +infinity for "No expiration" or no
// attribute; none when the text is no date.
std::optional<date> old_until(const tinyxml2::XMLElement& element) {
  const auto text = attribute_text(element, tqd::until);
  if (!text || *text == "No expiration") {
    return date(boost::date_time::pos_infin);
  }
  const auto day = date_from_day_text(*text);
  return day ? std::optional<date>(day->date()) : std::nullopt;
}

std::unique_ptr<NonWork> old_rule(const tinyxml2::XMLElement& element) {
  const std::string_view type = attribute_text(element, tqd::type).value_or("");
  const std::string_view date_text = attribute_text(element, tqd::date).value_or("");
  if (type == "single") {
    // The ISO form is tried first, and the locale form only when that fails.
    auto day = date_from_iso_text(date_text);
    if (!day) {
      day = date_from_locale_text(date_text);
    }
    // A single day is a daily rule limited to one occurrence; the count of 1 ends it, which is why
    // the end date can be infinite.
    return day ? std::make_unique<Daily>(day->date(), date(boost::date_time::pos_infin), 1, 1) : nullptr;
  }
  if (type != "repeatday" && type != "repeatdayofweek") {
    return nullptr;
  }
  const auto day = date_from_day_text(date_text);
  const auto until = old_until(element);
  if (!day || !until) {
    return nullptr;
  }
  const date first = day->date();
  if (type == "repeatday") {
    const auto snaps_text = attribute_or_legacy(element, tqd::snaps_to_eom, tqd::snaps_tp_eom);
    const bool snaps = snaps_text ? whole_number_flag_or_throw(*snaps_text) : false;
    // The old form has no count or nth weekday, so both are passed as 0, the value current_rule
    // gets when those attributes are missing.
    return std::make_unique<Monthly>(first, *until, old_interval(element, tqd::monthmod), 0, snaps, 0);
  }
  if (first.year() < 1582) {
    return nullptr;
  }
  const std::int32_t interval = old_interval(element, tqd::weekmod);
  // Old files wrote a plain weekday as a weekly rule from 1582 on.
  if (first.year() == 1582 && until->is_pos_infinity() && interval == 1) {
    return std::make_unique<InternalWeekly>(static_cast<std::uint16_t>(first.day_of_week().as_number()));
  }
  return std::make_unique<Weekly>(first, *until, interval, 0);
}

} // namespace

// Returns false only for versions before 0.25. A storepoint without a calendar container is valid
// and returns true with nothing added to loaded.
bool load_calendars(const tinyxml2::XMLElement &storepoint_element, FileFormatVersion version,
                    LoadedCalendars &loaded) {
  if (version < FileFormatVersion{0, 25}) {
    TVX_LOG_ERROR("<calendars> not loaded");
    return false;
  }
  // This one flag chooses the container name, the rule element name and the rule reader, and the
  // three must agree. Version 0.40, for instance, reads "nonwork" elements through old_rule, while
  // 0.53 reads "non_work" elements through current_rule.
  const bool current_form = version >= FileFormatVersion{0, 53};
  const tinyxml2::XMLElement* container = current_form
                                              ? child_or_legacy(storepoint_element, tqd::calendars, tqd::allcalendars)
                                              : storepoint_element.FirstChildElement(tqd::allcalendars);
  if (!container) {
    return true;
  }
  const char* rule_name = current_form ? "non_work" : "nonwork";
  for (const tinyxml2::XMLElement* element = container->FirstChildElement(tqd::calendar); element;
       element = element->NextSiblingElement(tqd::calendar)) {
    auto calendar = std::make_unique<Calendar>(std::string(attribute_text(*element, tqd::name).value_or("")));
    for (const tinyxml2::XMLElement* rule_element = element->FirstChildElement(rule_name); rule_element;
         rule_element = rule_element->NextSiblingElement(rule_name)) {
      if (auto rule = current_form ? current_rule(*rule_element) : old_rule(*rule_element)) {
        calendar->addNonWork(std::move(rule));
      }
    }
    // The attribute's presence marks the default, whatever its value, and the last marked calendar
    // wins. The name has to be taken before the calendar is moved into the list below.
    if (element->Attribute(tqd::default_)) {
      loaded.defaultName = calendar->name();
    }
    loaded.calendars.push_back(std::move(calendar));
  }
  return true;
}

} // namespace tvx
