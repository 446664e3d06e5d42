#pragma once

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint_type.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/resource/resource_assignment_accrue_at.hpp"
#include "tvx/core/resource/resource_type.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

class DateFormat;
class Resource;
struct ResourceAssignment;

// Small texts shared by the display of activity data, the columns and the
// filter dialogs.

// The day of the date-time (the time of day dropped) in the format, or in
// the ISO 8601 basic form ("20240305") without one. Empty for
// not-a-date-time and the infinities.
std::string date_text(boost::posix_time::ptime time, const DateFormat* format);

// "{begin} -> {end}" with the period's begin and end (its last instant plus
// one tick), each as date_text gives it (an empty side for a special one).
std::string period_text(const DatePeriod& period, const DateFormat* format);

// Sentence-case constraint names: "" for as soon as possible, "As late as
// possible", "Finish no earlier", "Finish no later", "Must start on", "Must
// finish on", "Start no earlier", "Start no later"; empty out of range.
std::string_view constraint_type_text(ConstraintType type);
// "Task", "Start Milestone", ..., "Hammock"; empty out of range.
std::string_view activity_type_text(ActivityType type);
// "Labor", "Non-Labor", "Material"; empty out of range.
std::string_view resource_type_text(ResourceType type);
// "Start", "End", "Prorated"; empty out of range.
std::string_view accrue_at_text(ResourceAssignmentAccrueAt accrueAt);

// The names of the resources, in list order, joined by ", " (duplicates as
// often as they occur; a missing resource adds an empty name).
std::string resource_names_text(const std::vector<std::shared_ptr<Resource>>& resources);
// The names of the assignments' resources, the same way.
std::string assignment_resource_names_text(const std::vector<ResourceAssignment>& assignments);

// A whole number with a comma between groups of three digits and a leading
// "-" when negative ("-1,234,567").
std::string grouped_integer_text(std::int64_t value);

} // namespace tvx
