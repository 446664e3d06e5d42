/*
 * Turns a legacy activity filter into the current criteria tree. convert_legacy_filter makes one
 * container and hands each legacy criterion to convert_legacy_criteria, which picks a route by
 * field name: a single field, a start and finish pair, or an activity code of the storepoint. The
 * routes share one operator table, and the kind of the field decides how an operand is converted.
 * A value that doesn't fit its field is logged and kept in its own type, while a criterion that
 * can't be built comes back as null and is left out of the container.
 */
#include "tvx/convert/project_file/legacy_filter_conversion.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/user_input.hpp"
#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/binary_ranged_criteria.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/not_criteria.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/enum_table.hpp"
#include "tvx/core/utilities/log.hpp"

#include <array>
#include <cmath>
#include <limits>

namespace tvx {
namespace {

using legacy::CriteriaComparison;
using Time = boost::posix_time::ptime;

// The row is found by the legacy comparison, so the order of the rows is the mapping and must
// follow the legacy enumeration. The last two rows repeat IsGreaterThan and IsLessThan, because
// more than one legacy comparison leads to the same operator.
constexpr std::array<BinaryCriteriaOperator, 12> legacy_operators{
    BinaryCriteriaOperator::Contains,        BinaryCriteriaOperator::DoesNotContain,
    BinaryCriteriaOperator::Equals,          BinaryCriteriaOperator::DoesNotEqual,
    BinaryCriteriaOperator::IsWithin,        BinaryCriteriaOperator::IsNotWithin,
    BinaryCriteriaOperator::IsGreaterThan,   BinaryCriteriaOperator::IsLessThan,
    BinaryCriteriaOperator::IsLessThanOrEqualTo, BinaryCriteriaOperator::IsGreaterThanOrEqualTo,
    BinaryCriteriaOperator::IsGreaterThan,   BinaryCriteriaOperator::IsLessThan};

// Decides how convert_value treats an operand, whatever type the legacy criterion stored it in.
enum class ValueKind { Text, Duration, Real, Integer, DateTime };

// One built-in field that a legacy criterion can name. A finish target marks it as a date pair,
// which convert_legacy_criteria sends to the dates route.
struct LegacyField {
  std::string_view name;
  ActivityDataTarget target;
  // The finish of a date pair; the start is `target`.
  std::optional<ActivityDataTarget> finish;
  ValueKind kind;
};

// Names are matched exactly, capitals and spaces included. The array size must be kept in step
// with the rows: one row too many fails to compile, one too few leaves a blank entry at the end.
constexpr std::array<LegacyField, 21> legacy_fields{{
    {"ID", ActivityDataTarget::Id, std::nullopt, ValueKind::Text},
    {"Description", ActivityDataTarget::Description, std::nullopt, ValueKind::Text},
    {"Original Duration", ActivityDataTarget::OriginalDuration, std::nullopt, ValueKind::Duration},
    {"Remaining Duration", ActivityDataTarget::RemainingDuration, std::nullopt, ValueKind::Duration},
    {"Percent Complete", ActivityDataTarget::AtCompletionPercentComplete, std::nullopt, ValueKind::Real},
    {"Free Float", ActivityDataTarget::FreeFloat, std::nullopt, ValueKind::Integer},
    {"Total Float", ActivityDataTarget::TotalFloat, std::nullopt, ValueKind::Integer},
    {"Path Float", ActivityDataTarget::PathFloat, std::nullopt, ValueKind::Integer},
    {"Actual Start", ActivityDataTarget::ActualStart, std::nullopt, ValueKind::DateTime},
    {"Actual Finish", ActivityDataTarget::ActualFinish, std::nullopt, ValueKind::DateTime},
    {"Current Start", ActivityDataTarget::CurrentStart, std::nullopt, ValueKind::DateTime},
    {"Current Finish", ActivityDataTarget::CurrentFinish, std::nullopt, ValueKind::DateTime},
    {"Early Start", ActivityDataTarget::EarlyStart, std::nullopt, ValueKind::DateTime},
    {"Early Finish", ActivityDataTarget::EarlyFinish, std::nullopt, ValueKind::DateTime},
    {"Late Start", ActivityDataTarget::LateStart, std::nullopt, ValueKind::DateTime},
    {"Late Finish", ActivityDataTarget::LateFinish, std::nullopt, ValueKind::DateTime},
    {"Actual Dates", ActivityDataTarget::ActualStart, ActivityDataTarget::ActualFinish, ValueKind::DateTime},
    {"Current Dates", ActivityDataTarget::CurrentStart, ActivityDataTarget::CurrentFinish, ValueKind::DateTime},
    {"Early Dates", ActivityDataTarget::EarlyStart, ActivityDataTarget::EarlyFinish, ValueKind::DateTime},
    {"Late Dates", ActivityDataTarget::LateStart, ActivityDataTarget::LateFinish, ValueKind::DateTime},
    {"Calendar", ActivityDataTarget::Calendar, std::nullopt, ValueKind::Text},
}};

// The result points into the constant table and stays valid for the whole run. Null means that the
// name is not built in and may be an activity code.
const LegacyField* legacy_field(std::string_view name) {
  for (const LegacyField& field : legacy_fields) {
    if (field.name == name) {
      return &field;
    }
  }
  return nullptr;
}

// Rounded half away from zero, held in the 32-bit range (a NaN gives 0).
std::int32_t rounded_count(double value) {
  // NaN would pass neither range test below, and casting it to an integer is undefined.
  if (std::isnan(value)) {
    return 0;
  }
  const double rounded = std::round(value);
  // The limits are tested while the value is still a double, since casting a double outside the
  // 32-bit range is undefined. For example, 3e9 gives 2147483647.
  if (rounded <= std::numeric_limits<std::int32_t>::min()) {
    return std::numeric_limits<std::int32_t>::min();
  }
  if (rounded >= std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(rounded);
}

// Cutting the fraction first leaves the rounding nothing to do but hold the range: 2.9 gives 2 and
// -2.9 gives -2.
std::int32_t truncated_count(double value) { return rounded_count(std::trunc(value)); }

// A text read as a number; the text itself when it is none.
template <class Make>
IndirectData number_from_text(const std::string& text, const char* what, Make make) {
  // make runs only on a parsed number, so the caller decides how the double becomes its own type.
  if (const std::optional<double> number = parse_double(text)) {
    return make(*number);
  }
  TVX_LOG_WARN("Could not convert legacy criteria value string '{}' to {}", text, what);
  TVX_LOG_ERROR("Could not convert legacy criteria value string to {}", what);
  // Keeping the text as the operand lets the criterion survive with its original value.
  return IndirectData(text);
}

IndirectData days(std::int32_t count) { return IndirectData(BaseSpan{count, BaseUnit::Days}); }

// The kind of the field, not the stored type, chooses the conversion. The branches that end by
// dereferencing time rely on text and number having been ruled out just before.
IndirectData convert_value(const legacy::CriteriaValue& value, ValueKind kind) {
  const auto* text = std::get_if<std::string>(&value);
  const auto* number = std::get_if<double>(&value);
  const auto* time = std::get_if<Time>(&value);
  switch (kind) {
  case ValueKind::Text: return IndirectData(legacy_criteria_value_to_text(value));
  case ValueKind::Duration:
    if (text) {
      // Text is rounded but a stored number is truncated: the text "2.9" gives 3 days, the number
      // 2.9 gives 2 days.
      return number_from_text(*text, "duration", [](double x) { return days(rounded_count(x)); });
    }
    if (number) {
      return days(truncated_count(*number));
    }
    TVX_LOG_ERROR("Legacy criteria value is a datetime when this field requires a duration");
    // The mismatched date is still passed on, so the criterion is kept and not dropped.
    return IndirectData(*time);
  case ValueKind::Real:
    if (text) {
      return number_from_text(*text, "real number", [](double x) { return IndirectData(x); });
    }
    if (number) {
      return IndirectData(*number);
    }
    TVX_LOG_ERROR("Legacy criteria value is a datetime when this field requires a real number");
    return IndirectData(*time);
  case ValueKind::Integer:
    if (text) {
      return number_from_text(*text, "integer number", [](double x) { return IndirectData(rounded_count(x)); });
    }
    if (number) {
      // Unlike a duration, an integer field rounds a stored number as well: 2.9 gives 3.
      return IndirectData(rounded_count(*number));
    }
    TVX_LOG_ERROR("Legacy criteria value is a datetime when this field requires a integer number");
    return IndirectData(*time);
  case ValueKind::DateTime:
    // No parsing is tried for dates. Text and numbers go through in their own type after the log
    // entries.
    if (text) {
      TVX_LOG_WARN("Did not attempt to convert legacy criteria value string '{}' to date time", *text);
      TVX_LOG_ERROR("Did not attempt to convert legacy criteria value string to date time");
      return IndirectData(*text);
    }
    if (number) {
      TVX_LOG_WARN("Could not convert legacy criteria value number '{}' to date time", *number);
      TVX_LOG_ERROR("Could not convert legacy criteria value number to date time");
      return IndirectData(*number);
    }
    return IndirectData(*time);
  }
  // Every case above returns, so this is reached only by a kind outside the enumeration.
  return legacy_criteria_value_to_operand(value);
}

// Wraps the converted value as alternative 0 of CriteriaValue. The index is fixed here, so
// reordering those alternatives would affect this line.
CriteriaValue operand(const legacy::CriteriaValue& value, std::string_view field) {
  return CriteriaValue(std::in_place_index<0>, legacy_criteria_data_to_filter(value, field));
}

// Callers return null when this is false, so a range comparison without its second value drops the
// whole criterion.
bool has_second_value(const legacy::Criteria& criteria) {
  if (!criteria.value2) {
    TVX_LOG_ERROR("missing legacy criteria value 2");
    return false;
  }
  return true;
}

CriteriaDataTag tag_of(const ActivityDataTag& tag) { return CriteriaDataTag(std::in_place_index<0>, tag); }

} // namespace

BinaryCriteriaOperator from_legacy_operator(CriteriaComparison comparison) {
  if (const BinaryCriteriaOperator* op = enum_table_row(legacy_operators, comparison)) {
    return *op;
  }
  // A comparison without a row is logged and treated as Equals, so the criterion is still
  // converted.
  TVX_LOG_ERROR("Invalid criteria found while converting from legacy filter");
  return BinaryCriteriaOperator::Equals;
}

// The field name serves to find the value kind. A name outside the table, such as that of an
// activity code, takes the generic conversion.
IndirectData legacy_criteria_data_to_filter(const legacy::CriteriaValue& value, std::string_view field) {
  const LegacyField* known = legacy_field(field);
  return known ? convert_value(value, known->kind) : legacy_criteria_value_to_operand(value);
}

// Range comparisons become a ranged node with both values; the other operators use value1 and
// ignore value2. Null comes back only when a range lacks its second value.
std::unique_ptr<Criteria> convert_legacy_criteria_operand(const ActivityDataTag& tag,
                                                          const legacy::Criteria& criteria) {
  const BinaryCriteriaOperator op = from_legacy_operator(criteria.equality);
  if (op == BinaryCriteriaOperator::IsWithin || op == BinaryCriteriaOperator::IsNotWithin) {
    if (!has_second_value(criteria)) {
      return nullptr;
    }
    return std::make_unique<BinaryRangedCriteria>(tag_of(tag), op, operand(criteria.value1, criteria.field),
                                                  operand(*criteria.value2, criteria.field));
  }
  return std::make_unique<BinaryCriteria>(tag_of(tag), op, operand(criteria.value1, criteria.field));
}

// Tests a period given by two date fields. IsWithin means that the period overlaps the range, not
// that it lies inside it. With a range of 10 to 20 March, a period of 5 to 12 March neither starts
// after the 20th nor finishes before the 10th, so no child holds and the negated container
// matches. A period of 1 to 5 March finishes before the 10th and does not match.
std::unique_ptr<Criteria> convert_legacy_dates_criteria_operand(const ActivityDataTag& start,
                                                                const ActivityDataTag& finish,
                                                                const legacy::Criteria& criteria) {
  const BinaryCriteriaOperator op = from_legacy_operator(criteria.equality);
  auto any = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AnyOf);
  if (op == BinaryCriteriaOperator::IsWithin || op == BinaryCriteriaOperator::IsNotWithin) {
    if (!has_second_value(criteria)) {
      return nullptr;
    }
    // The period misses [value1, value2] when it starts after the range or
    // finishes before it.
    any->addChild(std::make_unique<BinaryCriteria>(tag_of(start), BinaryCriteriaOperator::IsGreaterThan,
                                                   operand(*criteria.value2, criteria.field)));
    // Both comparisons are strict, so a period that finishes exactly on value1 still counts as
    // touching the range.
    any->addChild(std::make_unique<BinaryCriteria>(tag_of(finish), BinaryCriteriaOperator::IsLessThan,
                                                   operand(criteria.value1, criteria.field)));
    // The container describes a miss, so IsWithin negates it and IsNotWithin returns it as it is.
    if (op == BinaryCriteriaOperator::IsWithin) {
      return std::make_unique<NotCriteria>(std::move(any));
    }
    return any;
  }
  // Range operators have returned by now, so neither call can give null. The period matches when
  // its start or its finish meets the comparison.
  any->addChild(convert_legacy_criteria_operand(start, criteria));
  any->addChild(convert_legacy_criteria_operand(finish, criteria));
  return any;
}

// The criterion refers to the code by UUID, not by the name the legacy filter used.
std::unique_ptr<Criteria> convert_legacy_code_criteria_operand(const ActivityCode& code,
                                                               const legacy::Criteria& criteria) {
  const BinaryCriteriaOperator op = from_legacy_operator(criteria.equality);
  const auto* text = std::get_if<std::string>(&criteria.value1);
  // Code values are looked up by text, so a number or a date has nothing to match and the
  // criterion is dropped.
  if (!text) {
    TVX_LOG_WARN("Could not find value in code {} while converting legacy filter. Not a string value.", code.name());
    return nullptr;
  }
  const CriteriaDataTag tag = tag_of(ActivityDataTag(CodeAssignmentTag{code.uuid()}));
  if (const ActivityCodeValue* value = code.findValue(*text)) {
    return std::make_unique<BinaryCriteria>(tag, op, CriteriaValue(std::in_place_index<0>, IndirectData(*value)));
  }
  TVX_LOG_WARN("Could not find value {} in code {} while converting legacy filter", *text, code.name());
  // The text stays as the operand, so the criterion is kept even though the code has no such
  // value.
  return std::make_unique<BinaryCriteria>(tag, op, operand(criteria.value1, criteria.field));
}

// Built-in names are tried before activity codes, so a code named "Calendar" is not reached from
// here. Without a storepoint there are no codes to search. Null tells the caller to skip the
// criterion.
std::unique_ptr<Criteria> convert_legacy_criteria(const legacy::Criteria& criteria, const Storepoint* storepoint) {
  if (const LegacyField* field = legacy_field(criteria.field)) {
    if (field->finish) {
      return convert_legacy_dates_criteria_operand(ActivityDataTag(field->target), ActivityDataTag(*field->finish),
                                                   criteria);
    }
    return convert_legacy_criteria_operand(ActivityDataTag(field->target), criteria);
  }
  if (storepoint) {
    for (const ActivityCode& code : storepoint->activityCodes()) {
      // The first code with this name decides the result, even when its conversion gives null.
      if (code.name() == criteria.field) {
        return convert_legacy_code_criteria_operand(code, criteria);
      }
    }
  }
  TVX_LOG_INFO("Could not convert legacy filter field '{}'. Likely an unknown activity code.", criteria.field);
  return nullptr;
}

Filter convert_legacy_filter(const legacy::ActivityFilter& legacy, const Storepoint* storepoint) {
  Filter filter(legacy.name);
  auto container = std::make_unique<ContainerCriteria>(legacy.matchesAll ? ContainerReduceOperator::AllOf
                                                                         : ContainerReduceOperator::AnyOf);
  for (const legacy::Criteria& criteria : legacy.criteria) {
    if (std::unique_ptr<Criteria> node = convert_legacy_criteria(criteria, storepoint)) {
      container->addChild(std::move(node));
    } else {
      // Skipping changes what the filter lets through: under AllOf one condition fewer applies,
      // under AnyOf one way to match is gone.
      TVX_LOG_WARN("Criteria skipped for filter '{}'", legacy.name);
    }
  }
  // The container is set even when no criterion could be converted; the filter then holds an empty
  // one.
  filter.setCriteria(std::move(container));
  return filter;
}

} // namespace tvx
