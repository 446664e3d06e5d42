/*
 * Fills a Project from the settings child of its element: title, units, statusing choices,
 * properties and SDEF export settings. load_settings drives the work and hands the nested export
 * part to read_sdef, which edits a copy of the project's settings and sets it back whole. The
 * project's storepoints must be loaded first, because the inferred duration link reads the current
 * storepoint's activities and the SDEF mapping looks up codes there by name. An absent attribute
 * may mean a default, an empty text or no change, depending on the setting.
 */
#include "tvx/convert/project_file/settings_reader.hpp"

#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/project_properties_element.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/sdef_code_field_names.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/time/base_unit_words.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <tinyxml2.h>

#include <array>
#include <string>

namespace tvx {
namespace {

// An absent attribute gives an empty string, so callers that set the result overwrite whatever was
// there.
std::string text_of(const tinyxml2::XMLElement& element, const char* name) {
  return std::string(attribute_text(element, name).value_or(""));
}

// A flag cleared only by "false"; absent leaves it.
void read_flag(const tinyxml2::XMLElement& element, const char* name, bool& flag) {
  if (const auto text = attribute_text(element, name)) {
    flag = is_not_false(*text);
  }
}

// Unlinked when an unstarted activity's remaining duration differs from its
// original: started activities differ as a matter of course, so only
// unstarted ones tell whether the user unlinked the two.
RemainingDurationLink inferred_remaining_duration_link(const Project& project) {
  const Storepoint* storepoint = project.currentStorepoint();
  if (!storepoint) {
    return RemainingDurationLink::UnstartedOriginalDurationLinked;
  }
  for (const auto& activity : storepoint->activities()) {
    // One such activity settles it: unstarted with original 10 and remaining 7 gives Unlinked,
    // while a started one with the same numbers is passed over.
    if (activity->isUnstarted() && activity->getRemainingDuration() != activity->getOriginalDuration()) {
      return RemainingDurationLink::Unlinked;
    }
  }
  return RemainingDurationLink::UnstartedOriginalDurationLinked;
}

void read_code_mapping(const tinyxml2::XMLElement& sdef, const Project& project, SdefExportSettings& settings) {
  // The settings arrive as a copy of the project's, so old entries go first; a file with no
  // mapping element ends with an empty mapping.
  settings.code_mapping.clear();
  const tinyxml2::XMLElement* mapping = sdef.FirstChildElement(tqd::code_mapping);
  const Storepoint* storepoint = project.currentStorepoint();
  for (const tinyxml2::XMLElement* entry = mapping ? mapping->FirstChildElement(tqd::map) : nullptr; entry;
       entry = entry->NextSiblingElement()) {
    const std::string field_text = text_of(*entry, tqd::field);
    boost::uuids::uuid code{};
    // A code name takes precedence over a uuid. A name that can't be found, or no current
    // storepoint, skips the entry, whereas an absent or unreadable uuid still stores a nil one.
    if (const auto code_name = attribute_text(*entry, tqd::code)) {
      const ActivityCode* found = storepoint ? storepoint->getActivityCodeByName(*code_name) : nullptr;
      if (!found) {
        TVX_LOG_INFO("Could not look up code '{}' for SDEF code mapping '{}'", *code_name, field_text);
        TVX_LOG_ERROR("Could not look up code for SDEF code mapping");
        continue;
      }
      code = found->uuid();
    } else {
      code = uuid_from_string(attribute_text(*entry, tqd::code_uuid).value_or("")).value_or(boost::uuids::uuid{});
    }
    // A later entry for the same field replaces the earlier one.
    settings.code_mapping[sdef_code_field_from_name(field_text)] = code;
  }
}

void read_sdef(const tinyxml2::XMLElement& settings_element, Project& project) {
  const tinyxml2::XMLElement* exports = settings_element.FirstChildElement(tqd::export_);
  const tinyxml2::XMLElement* sdef = exports ? exports->FirstChildElement(tqd::sdef) : nullptr;
  if (!sdef) {
    return;
  }
  // Starting from the current settings lets read_flag leave absent flags as they were.
  SdefExportSettings settings = project.sdefExportSettings();
  settings.project_name = text_of(*sdef, tqd::project_name);
  settings.project_identifier = text_of(*sdef, tqd::project_identifier);
  settings.contract_number = text_of(*sdef, tqd::contract_number);
  settings.contractor_name = text_of(*sdef, tqd::contractor_name);
  read_flag(*sdef, "yearless_holidays", settings.yearless_holidays);
  read_flag(*sdef, "alphanumeric_calendar_codes", settings.alphanumeric_calendar_codes);
  read_flag(*sdef, "alphanumeric_activity_ids", settings.alphanumeric_activity_ids);
  read_flag(*sdef, "negative_lag", settings.negative_lag);
  read_flag(*sdef, "extended_constraint_types", settings.extended_constraint_types);
  read_code_mapping(*sdef, project, settings);
  project.setSdefExportSettings(std::move(settings));
}

} // namespace

bool load_settings(const tinyxml2::XMLElement& project_element, Project& project, FileFormatVersion version) {
  const tinyxml2::XMLElement* settings = project_element.FirstChildElement(tqd::settings);
  // Returns before any setter runs, so a false result leaves the project as it was.
  if (version < FileFormatVersion{0, 25} || !settings) {
    TVX_LOG_ERROR("<settings> not loaded");
    return false;
  }
  project.setTitle(text_of(*settings, tqd::title));
  project.setDescription(text_of(*settings, tqd::description));
  const auto unit_text = attribute_text(*settings, tqd::baseunit);
  // Absent and unrecognised units both become Days.
  project.setBaseUnit(unit_text ? base_unit_from_string(*unit_text).value_or(BaseUnit::Days) : BaseUnit::Days);
  // Absent keeps the project's value; text that isn't recognised sets the default given here. The
  // resource statusing below works the same way.
  if (const auto text = attribute_text(*settings, tqd::cost_to_date_calculation)) {
    project.setCostToDateCalculation(
        percent_complete_kind_from_field_name(*text).value_or(CostToDateCalculation::AtCompletionPercentComplete));
  }
  if (const auto text = attribute_text(*settings, tqd::resource_statusing)) {
    project.setResourceStatusing(percent_complete_kind_from_text(*text).value_or(ResourceStatusing::AtCompletion));
  }
  // Any text but "unlinked" means linked; only a missing attribute leads to the guess from
  // activities.
  if (const auto text = attribute_text(*settings, tqd::remaining_duration_link)) {
    project.setRemainingDurationLink(*text == "unlinked" ? RemainingDurationLink::Unlinked
                                                         : RemainingDurationLink::UnstartedOriginalDurationLinked);
  } else {
    project.setRemainingDurationLink(inferred_remaining_duration_link(project));
  }
  if (const auto text = attribute_text(*settings, tqd::update_storepoint)) {
    // An unreadable uuid leaves the update storepoint unchanged.
    if (const auto uuid = uuid_from_string(*text)) {
      project.setUpdateStorepoint(*uuid);
    }
  }
  if (const auto text = attribute_text(*settings, tqd::auto_scheduling)) {
    project.setAutoScheduling(is_not_false(*text));
  }
  project.setProperties(read_project_properties(*settings));
  read_sdef(*settings, project);
  return true;
}

} // namespace tvx
