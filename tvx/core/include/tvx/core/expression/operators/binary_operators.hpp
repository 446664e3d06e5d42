#pragma once

// The binary operators of the expression language over evaluated operands.
// Each takes the left and the right value (read only) and gives a value or an
// error text; a refused pair of kinds is an error text, never an exception.
// Only an operand without a kind (a tvx::Value left valueless by an
// exception) throws std::bad_variant_access. The evaluator evaluates the
// left operand, then the right one, and calls the operator only when both
// gave a value: nothing short-circuits.

#include "tvx/core/expression/evaluation_result.hpp"
#include "tvx/core/expression/value.hpp"

namespace tvx {

// ||, &&: two plain booleans only.
EvaluationResult evaluate_or(const Value& left, const Value& right);
EvaluationResult evaluate_and(const Value& left, const Value& right);

// =, !=: values of one type (plain or optional), an integer with a span of
// days, objects by identity. Date-times compare by calendar day.
EvaluationResult evaluate_equals(const Value& left, const Value& right);
EvaluationResult evaluate_does_not_equal(const Value& left, const Value& right);

// >, <: date-times by instant. >=, <=: date-times by calendar day, and an
// empty optional date-time beside a date-time makes them false.
EvaluationResult evaluate_greater_than(const Value& left, const Value& right);
EvaluationResult evaluate_greater_than_or_equal_to(const Value& left, const Value& right);
EvaluationResult evaluate_less_than(const Value& left, const Value& right);
EvaluationResult evaluate_less_than_or_equal_to(const Value& left, const Value& right);

// The > and < operators under the names the built-ins max and min use.
inline EvaluationResult values_greater_than(const Value& a, const Value& b) { return evaluate_greater_than(a, b); }
inline EvaluationResult values_less_than(const Value& a, const Value& b) { return evaluate_less_than(a, b); }

} // namespace tvx
