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
#include "tvx/core/time/span.hpp"

#include <cstdint>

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

// The outcome of ||, &&, =, !=, >, >=, <, <= for an evaluator that keeps
// its own result: yes or no where the operator gives that boolean,
// undecided where it gives an error (evaluate_* words it). Nothing is
// built on the way.
enum class BinaryTruth : std::uint8_t { no, yes, undecided };

BinaryTruth decide_or(const Value& left, const Value& right);
BinaryTruth decide_and(const Value& left, const Value& right);
BinaryTruth decide_equals(const Value& left, const Value& right);
BinaryTruth decide_does_not_equal(const Value& left, const Value& right);
BinaryTruth decide_greater_than(const Value& left, const Value& right);
BinaryTruth decide_greater_than_or_equal_to(const Value& left, const Value& right);
BinaryTruth decide_less_than(const Value& left, const Value& right);
BinaryTruth decide_less_than_or_equal_to(const Value& left, const Value& right);

// contains: whether a list of activities holds the activity (the same
// record, not equal data). in: the same question, the activity first.
EvaluationResult evaluate_contains(const Value& left, const Value& right);
EvaluationResult evaluate_in(const Value& left, const Value& right);

// +, -: integers wrap in 32 bits; spans of two fixed-length units are
// computed in the smaller unit; a date moves by an integer (days) or a span
// and a date beyond the years 1400 to 9999 is an error. - also takes
// optional integers, numbers and spans ("Cannot use '-' with null left
// operand" and the like for an empty one).
EvaluationResult evaluate_add(const Value& left, const Value& right);
EvaluationResult evaluate_subtract(const Value& left, const Value& right);

// *, /: integers and numbers, plain or optional; spans of one unit. Integer
// products wrap; a zero divisor gives "Division by zero" and the smallest
// integer divided by -1 "Integer overflow".
EvaluationResult evaluate_multiply(const Value& left, const Value& right);
EvaluationResult evaluate_divide(const Value& left, const Value& right);

// A span times or by a span of the same unit; spans of different units give
// "Cannot multiply (divide) durations with different base units (...)".
EvaluationResult multiply_spans(BaseSpan left, BaseSpan right);
EvaluationResult divide_spans(BaseSpan left, BaseSpan right);

// The > and < operators under the names the built-ins max and min use.
inline EvaluationResult values_greater_than(const Value& a, const Value& b) { return evaluate_greater_than(a, b); }
inline EvaluationResult values_less_than(const Value& a, const Value& b) { return evaluate_less_than(a, b); }

} // namespace tvx
