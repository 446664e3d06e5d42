#pragma once

// Writers of a storepoint's schedule data: each appends its element to the
// one the printer has open, in the order and form the project file reader
// reads. Hash-ordered data is written sorted (by UUID, or in the
// storepoint's activity order), so equal projects give equal bytes.

#include "tvx/convert/project_file/project_xml_printer.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <functional>
#include <span>
#include <string>

namespace tvx {

// One "storepoint" element with all its sections; `progress` is told the
// share of its activities written (0 to 1).
void write_storepoint(ProjectXmlPrinter& printer, const Storepoint& storepoint,
                      const std::function<void(double)>& progress);

void write_calendars(ProjectXmlPrinter& printer, const Storepoint& storepoint);
// "calendars" with the given calendars, the one named as `flagged_default`
// flagged "default" (none without it).
void write_calendar_list(ProjectXmlPrinter& printer, std::span<const Calendar* const> calendars,
                         const Calendar* flagged_default);
void write_activity_codes(ProjectXmlPrinter& printer, const Storepoint& storepoint);
void write_activity_code_list(ProjectXmlPrinter& printer, std::span<const ActivityCode> codes);
// "user_defined", "codes_user_defined" or "code_values_user_defined";
// nothing for an empty library.
void write_user_defined_fields(ProjectXmlPrinter& printer, const char* element, const UserDefinedFieldLibrary& fields);
void write_cost_accounts(ProjectXmlPrinter& printer, const Storepoint& storepoint);
void write_checker_explanations(ProjectXmlPrinter& printer, const Storepoint& storepoint);

void write_activities(ProjectXmlPrinter& printer, const Storepoint& storepoint,
                      const std::function<void(double)>& progress);
void write_activity(ProjectXmlPrinter& printer, const Activity& activity, const CodeAssignmentMap& codes);
// Nothing when the library has no resource. Assignments whose activity
// `activity_id` cannot name (empty text) are left out.
void write_resources(ProjectXmlPrinter& printer, const ResourceLibrary& library,
                     const std::function<std::string(const boost::uuids::uuid&)>& activity_id);
// Nothing when no activity has a successor.
void write_relationships(ProjectXmlPrinter& printer, const Storepoint& storepoint);
// One "relationship" naming both ends by ID; nothing (logged) for a missing
// end or an empty ID.
void write_relationship(ProjectXmlPrinter& printer, const Activity* predecessor, const Successor& link);

// "user_defined" with one "field" per value, by field UUID; nothing for
// no values.
void write_user_defined_values(ProjectXmlPrinter& printer, const UserDefinedValueMap& values);

// The billed amount written for an activity whose cost to date was not
// entered: the share of the total cost done, in whole hundredths.
currency_t computed_billed_amount(const Activity& activity);

} // namespace tvx
