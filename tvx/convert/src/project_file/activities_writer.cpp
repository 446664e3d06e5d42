/*
 * Writes a project's activities, resources and relationships as nested XML elements through one
 * shared printer. Each XmlElementScope keeps its element open until the end of its block, so block
 * nesting in the code is element nesting in the output. Attributes belong to the innermost open
 * element and therefore have to be written before a child scope opens. write_activities passes
 * each activity and its assigned codes to write_activity, which adds the constraint, code and
 * user-defined children; write_relationships passes each successor link to write_relationship.
 * Data with nothing to say, such as an unset date or a nil code value, is mostly left out.
 */
#include "tvx/convert/project_file/number_text.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/expression/type_keywords.hpp"
#include "tvx/convert/project_file/schedule_writer.hpp"
#include "tvx/convert/project_file/sorted_entries.hpp"
#include "tvx/convert/project_file/user_defined_value_text.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/time/base_unit_label.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <cmath>

namespace tvx {
namespace {

using boost::posix_time::ptime;

// Activities that mark an instant and have no length; write_activity writes zero for their
// original, actual and at-completion durations whatever the activity itself returns.
bool is_point_type(ActivityType type) {
  return type == ActivityType::StartMilestone || type == ActivityType::FinishMilestone ||
         type == ActivityType::StartFlag || type == ActivityType::FinishFlag;
}

void date_attribute(ProjectXmlPrinter& printer, const char* name, const ptime& time) {
  // An unset time leaves the attribute out altogether. period_attributes tests each end
  // separately, so a period with just one end set still writes that one.
  if (!time.is_not_a_date_time()) {
    printer.attribute(name, time);
  }
}

// A period is written as its start and its end (the instant after its last).
void period_attributes(ProjectXmlPrinter& printer, const char* start, const char* finish, const DatePeriod& period) {
  date_attribute(printer, start, period.begin());
  date_attribute(printer, finish, period.end());
}

void span_attribute(ProjectXmlPrinter& printer, const char* name, BaseSpan span) {
  // The SpanText temporary lives until the call ends, so its view stays valid while the printer
  // reads it. Storing the view in a variable first would leave it dangling.
  printer.plainAttribute(name, SpanText(span).view());
}

// Never below zero in the base unit: spans compare by count, then unit.
BaseSpan written_remaining(BaseSpan remaining, BaseSpan zero) {
  // Counts decide first: with a zero of count 0, -3 becomes zero and 2 is kept in its own unit.
  // Units matter only when both counts are 0; a unit ordered below the base unit is then replaced
  // by zero in the base unit.
  if (remaining.count != zero.count) {
    return remaining.count < zero.count ? zero : remaining;
  }
  return remaining.unit < zero.unit ? zero : remaining;
}

void write_constraint(ProjectXmlPrinter& printer, const Constraint& constraint) {
  const ConstraintType type = constraint_type(constraint);
  // As-soon-as-possible writes no element, so an activity without a constraint child is one with
  // this type.
  if (type == ConstraintType::AsSoonAsPossible) {
    return;
  }
  XmlElementScope element(printer, tqd::constraint);
  printer.attribute(tqd::type, constraint_type_keyword(type));
  // Constraint types that carry no date write their type alone.
  if (const auto date = constraint_date(constraint)) {
    printer.attribute(tqd::datetime, *date);
  }
}

} // namespace

void write_user_defined_values(ProjectXmlPrinter& printer, const UserDefinedValueMap& values) {
  // Returns before the scope opens, so an empty map leaves no empty wrapper element behind.
  if (values.empty()) {
    return;
  }
  XmlElementScope element(printer, tqd::user_defined);
  for (const auto* entry : sorted_entries(values)) {
    XmlElementScope field(printer, tqd::field);
    printer.attribute(tqd::uuid, entry->first);
    printer.attribute(tqd::data, user_defined_value_file_text(entry->second));
  }
}

// Used for the billed amount when no cost to date was entered. Amounts are counted in thousandths,
// and the result is a multiple of ten, that is, whole hundredths. A cost of 12345 at 0.5 gives
// 6172.5, cut to 6172, then 617.2 rounds to 617 and the result is 6170.
currency_t computed_billed_amount(const Activity& activity) {
  const double done = static_cast<double>(activity.getBudgetedCost().value) *
                      activity.getAtCompletionPercentComplete().value;
  const auto thousandths = static_cast<std::int64_t>(done);
  // Dividing by 10.0 keeps the last digit for std::round, which takes halves away from zero: 6175
  // becomes 6180. Integer division would drop that digit and always round towards zero.
  return currency_t{static_cast<std::int64_t>(std::round(static_cast<double>(thousandths) / 10.0)) * 10};
}

void write_activity(ProjectXmlPrinter& printer, const Activity& activity, const CodeAssignmentMap& codes) {
  XmlElementScope element(printer, tqd::activity);
  printer.attribute(tqd::id, activity.getId());
  printer.plainAttribute(tqd::type, activity_type_to_keyword(activity.getType()));
  printer.attribute(tqd::description, activity.getDescription());
  printer.attribute(tqd::uuid, activity.getUuid());
  printer.attribute(tqd::creation_time, activity.getCreationTime());
  printer.plainAttribute(tqd::total_cost, thousandths_fixed6_text(activity.getBudgetedCost().value));
  // The flag picks the stored or the computed amount and is also written out itself, so the file
  // records which of the two the billed figure is.
  const bool entered = activity.isCostToDateEntered();
  printer.plainAttribute(tqd::billed, thousandths_fixed6_text(entered ? activity.storedCostToDate().value
                                                                   : computed_billed_amount(activity).value));
  printer.attribute(tqd::explicit_, entered);
  period_attributes(printer, tqd::current_start, tqd::current_finish, activity.currentPeriod());
  period_attributes(printer, tqd::actual_start, tqd::actual_finish, activity.actualPeriod());
  period_attributes(printer, tqd::early_start, tqd::early_finish, activity.earlyPeriod());
  period_attributes(printer, tqd::late_start, tqd::late_finish, activity.latePeriod());

  const BaseSpan zero{0, activity.baseUnit()};
  const bool point = is_point_type(activity.getType());
  span_attribute(printer, tqd::original_duration, point ? zero : activity.getOriginalDuration());
  // An activity that has neither started nor finished is written with a zero actual duration, and
  // getActualDuration is not called for it.
  span_attribute(printer, tqd::actual_duration,
                 point || (!activity.isStarted() && !activity.isFinished()) ? zero : activity.getActualDuration());
  span_attribute(printer, tqd::duration_at_completion, point ? zero : activity.getAtCompletionDuration());
  // Point types get no special case here; their remaining span passes through the same floor as
  // any other.
  span_attribute(printer, tqd::remaining_duration, written_remaining(activity.getRemainingDuration(), zero));
  printer.plainAttribute(tqd::physical_percent_complete,
                         fraction_as_percent_number_text(activity.getPhysicalPercentComplete().value));
  const Calendar* calendar = activity.getOwnCalendar();
  // An activity without its own calendar still gets the attribute, with empty text.
  printer.attribute(tqd::calendar, calendar ? std::string_view(calendar->name()) : std::string_view());
  printer.attribute(tqd::cost_account, activity.getCostAccount());
  printer.attribute(tqd::notes, activity.getNotes());
  span_attribute(printer, tqd::free_float, activity.getFreeFloat());
  span_attribute(printer, tqd::total_float, activity.getTotalFloat());
  span_attribute(printer, tqd::path_float, activity.getPathFloat());
  // Written only when true, so a missing attribute means the path float is not marked invalid.
  if (activity.isPathFloatInvalid()) {
    printer.attribute(tqd::path_float_invalid, true);
  }
  printer.plainAttribute(tqd::baseunit, base_unit_label(activity.baseUnit()));

  write_constraint(printer, activity.getConstraint());
  for (const auto* entry : sorted_entries(codes)) {
    // A nil value means no code value is assigned, so the entry gets no element.
    if (entry->second.is_nil()) {
      continue;
    }
    XmlElementScope assignment(printer, tqd::code_assignment);
    printer.attribute(tqd::code_uuid, entry->first);
    printer.attribute(tqd::value_uuid, entry->second);
  }
  write_user_defined_values(printer, activity.userDefinedValues());
}

void write_activities(ProjectXmlPrinter& printer, const Storepoint& storepoint,
                      const std::function<void(double)>& progress) {
  XmlElementScope element(printer, tqd::activities);
  const auto& activities = storepoint.activities();
  const std::size_t count = activities.size();
  for (std::size_t index = 0; index < count; ++index) {
    const Activity& activity = *activities[index];
    write_activity(printer, activity, storepoint.getAssignedCodes(activity.getUuid()));
    // Reports after every 10000 activities, as a fraction of the total: 25000 activities give 0.4
    // and 0.8, with no closing 1.0, and fewer than 10000 give no report. An empty callback is
    // allowed.
    if (progress && (index + 1) % 10000 == 0) {
      progress(static_cast<double>(index + 1) / static_cast<double>(count));
    }
  }
}

// Assignments are nested under their resource and name the activity by the text that activity_id
// returns for its uuid.
void write_resources(ProjectXmlPrinter& printer, const ResourceLibrary& library,
                     const std::function<std::string(const boost::uuids::uuid&)>& activity_id) {
  if (library.resources().empty()) {
    return;
  }
  XmlElementScope element(printer, tqd::resources);
  for (const auto& resource : library.resources()) {
    XmlElementScope resource_element(printer, tqd::resource);
    printer.attribute(tqd::name, resource->name());
    printer.attribute(tqd::uuid, cached_uuid_to_string(resource->uuid()));
    printer.attribute(tqd::type, resource_type_name(resource->type()));
    printer.attribute(tqd::unitslabel, resource->unitsLabel());
    printer.attribute(tqd::maximum, shortest_double_text(resource->maximum()));
    printer.attribute(tqd::monetarybase, base_unit_label(resource->monetaryBase()));
    printer.attribute(tqd::unitsperbase, std::to_string(resource->monetaryUnitsPerBase()));
    printer.attribute(tqd::monetaryrate, thousandths_fixed6_text(resource->monetaryRate().value));
    printer.attribute(tqd::monetarycostperuse, thousandths_fixed6_text(resource->monetaryCostPerUse().value));
    for (const ResourceAssignment& assignment : library.assignmentsOf(resource)) {
      const std::string id = activity_id(assignment.activity);
      // An empty id means the activity has no usable name in the file. The assignment is skipped
      // before its element opens, while the resource itself is still written.
      if (id.empty()) {
        continue;
      }
      XmlElementScope assignment_element(printer, tqd::assignment);
      printer.attribute(tqd::activity, id);
      const bool fixed_base = assignment.fixedType == ResourceAssignment::FixedType::Base;
      printer.attribute(tqd::fixedfield, fixed_base ? tqd::fixed_base : tqd::fixed_total);
      printer.attribute(tqd::allocation, shortest_double_text(assignment.allocation));
      printer.attribute(tqd::accrueat, accrue_at_token(assignment.accrueAt));
    }
  }
}

void write_relationships(ProjectXmlPrinter& printer, const Storepoint& storepoint) {
  const auto& activities = storepoint.activities();
  // Looks for at least one link first, so that a project without links gets no wrapper element.
  const bool any = std::any_of(activities.begin(), activities.end(),
                               [](const auto& activity) { return !activity->successorLinks().empty(); });
  if (!any) {
    return;
  }
  XmlElementScope element(printer, tqd::relationships);
  for (const auto& predecessor : activities) {
    for (const Successor& link : predecessor->successorLinks()) {
      write_relationship(printer, predecessor.get(), link);
    }
  }
}

// All checks come before the element opens, so a rejected link is logged and leaves nothing in the
// output; the caller carries on with the next link. The null checks must stay ahead of the id
// check, which dereferences both activities.
void write_relationship(ProjectXmlPrinter& printer, const Activity* predecessor, const Successor& link) {
  if (!predecessor) {
    TVX_LOG_ERROR("Null predecessor while saving relationship");
    return;
  }
  if (!link.activity) {
    TVX_LOG_ERROR("Null successor while saving relationship");
    return;
  }
  if (predecessor->getId().empty() || link.activity->getId().empty()) {
    TVX_LOG_ERROR("Empty activity id while saving relationship");
    return;
  }
  XmlElementScope relationship(printer, tqd::relationship);
  printer.attribute(tqd::predecessor, predecessor->getId());
  printer.attribute(tqd::successor, link.activity->getId());
  printer.plainAttribute(tqd::lag, SpanText(link.lag).view());
  printer.plainAttribute(tqd::type, relationship_type_keyword(link.type));
  // Driving is written as true only if both ends have early dates, even when the link itself is
  // flagged as driving.
  printer.attribute(tqd::driving, link.driving && predecessor->hasEarlyDates() && link.activity->hasEarlyDates());
}

} // namespace tvx
