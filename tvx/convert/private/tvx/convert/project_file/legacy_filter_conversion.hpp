#pragma once

// Older filters (legacy_filter.hpp) as current criteria trees.

#include "tvx/convert/project_file/legacy_filter.hpp"
#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/filter/criteria_operator.hpp"
#include "tvx/core/filter/filter.hpp"

#include <memory>
#include <string_view>

namespace tvx {

class ActivityCode;
class Storepoint;

// "Greater Than" and "Later Than" as "Is Greater Than", "Is Equal To" as
// "Equals" and so on; an unknown number as "Equals" (logged).
BinaryCriteriaOperator from_legacy_operator(legacy::CriteriaComparison comparison);

// The operand of a field for an older value: the kind the field needs
// (text, duration in days, real, integer, date-time), or the value's own
// kind when it does not convert (logged) or the field is an activity code.
IndirectData legacy_criteria_data_to_filter(const legacy::CriteriaValue& value, std::string_view field);

// A criterion on one field: a range for the two range comparisons (which
// need a second value), else a binary criterion on the first value.
std::unique_ptr<Criteria> convert_legacy_criteria_operand(const ActivityDataTag& tag,
                                                          const legacy::Criteria& criteria);
// A criterion on a pair of dates: a range touches or misses the period;
// any other comparison holds when it holds for the start or the finish.
std::unique_ptr<Criteria> convert_legacy_dates_criteria_operand(const ActivityDataTag& start,
                                                                const ActivityDataTag& finish,
                                                                const legacy::Criteria& criteria);
// A criterion on an activity code: the code value of that name, else the
// text (a warning).
std::unique_ptr<Criteria> convert_legacy_code_criteria_operand(const ActivityCode& code,
                                                               const legacy::Criteria& criteria);

// The criterion by its field: a field of the older vocabulary, else an
// activity code of the storepoint with that exact name; nothing (logged)
// for any other field, or when a range lacks its second value.
std::unique_ptr<Criteria> convert_legacy_criteria(const legacy::Criteria& criteria, const Storepoint* storepoint);

// A filter of the same name with a fresh UUID: an "All" (matches all) or
// "Any" container of the criteria that convert; the others are left out
// with the warning "Criteria skipped for filter '{}'".
Filter convert_legacy_filter(const legacy::ActivityFilter& legacy, const Storepoint* storepoint);

} // namespace tvx
