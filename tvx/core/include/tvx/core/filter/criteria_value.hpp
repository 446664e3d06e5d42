#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/filter/indirect_data.hpp"

#include <optional>
#include <variant>

namespace tvx {

// The right operand of a binary criterion and the bounds of a ranged one: a
// literal value (0) or an activity expression evaluated for the activity
// under test (1). Held by value and copied with its criterion; equal when the
// same alternative holds equal contents.
using CriteriaValue = std::variant<IndirectData, ActivityExpression>;

// The operand's value for the activity: a literal resolved in the context
// (resolve_criteria_literal); an expression evaluated for the activity
// under the context's layout and its value taken as the field kind of the
// same type (an optional one empty when it holds nothing). An evaluation
// error logs the warning "Error evaluating expression: {}" and an object or
// list value the warning "Expression evaluates to type not supported by
// data variant"; both give an empty value.
std::optional<ActivityData> criteria_value_of(const CriteriaValue& value, const Activity& activity,
                                              const DataContext& context);

} // namespace tvx
