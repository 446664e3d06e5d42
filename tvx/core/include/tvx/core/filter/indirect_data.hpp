#pragma once

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint_type.hpp"
#include "tvx/core/calendar/ordinal.hpp"
#include "tvx/core/resource/resource_assignment_accrue_at.hpp"
#include "tvx/core/resource/resource_type.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/values/currency.hpp"
#include "tvx/core/values/percent.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <string>
#include <variant>

namespace tvx {

// The storable form of an activity field's value: what filters keep as
// literal operands and what group keys hold. The alternatives follow the
// order of the activity data kinds:
//   0 bool, 1 int, 2 double, 3 text, 4 UUID, 5 date-time, 6 time period,
//   7 span, 8 ordinal, 9 working ordinal, 10 percent, 11 currency,
//   12 constraint type, 13 activity type, 14 resource type, 15 accrual point.
// The references to model objects (16 to 26: activity, storepoint, calendar,
// cost account, code value, resource assignment and the lists) follow when
// the activity data kinds that they store are in place; they are appended,
// so these numbers stay.
//
// Two values are equal when they hold the same alternative with equal
// contents: doubles and percentages by floating-point equality (a NaN equals
// nothing), time periods by first and last instant, spans and ordinals by
// count and unit.
using IndirectData =
    std::variant<bool, std::int32_t, double, std::string, boost::uuids::uuid, boost::posix_time::ptime,
                 boost::posix_time::time_period, BaseSpan, Ordinal, WorkingOrdinal, percent_t, currency_t,
                 ConstraintType, ActivityType, ResourceType, ResourceAssignmentAccrueAt>;

} // namespace tvx
