#pragma once

// Which pairs of operand kinds each binary operator computes, and how it
// refuses the others. Every operator answers every ordered pair of the 26
// kinds; the answer depends on the two kinds alone. The evaluation and the
// compile-time type check read the same tables, so that an expression the
// check accepts never meets a refusal at evaluation.

#include "tvx/core/expression/operators/operand_kinds.hpp"

#include <cstdint>

namespace tvx {

enum class OperandPairClass : std::uint8_t {
  computes,        // the operator gives a value (or an error that depends on the values)
  differing_types, // kinds that do not go together: "Cannot use '>' on differing types"
  same_objects,    // two objects of one kind: "Cannot use '>' on TvxObject"
  unsupported,     // a type the operator has no meaning for: "Internal error: '+' cannot be used with given types"
};

constexpr bool are_same_object_kinds(ValueKind left, ValueKind right) {
  return is_object_kind(left) && left == right;
}

// Pairs that order: one type on both sides, plain or optional in any mix,
// and an integer (a count of days) beside a plain span, either way round.
constexpr bool are_ordered_kinds(ValueKind left, ValueKind right) {
  using namespace value_kinds;
  return hold_same_type(left, right) || (left == integer && right == span) || (left == span && right == integer);
}

// || and &&: two plain booleans only.
constexpr OperandPairClass logical_operand_pairs(ValueKind left, ValueKind right) {
  using namespace value_kinds;
  return left == boolean && right == boolean ? OperandPairClass::computes : OperandPairClass::differing_types;
}

// = and !=: the ordered pairs, and two objects of one kind (by identity).
constexpr OperandPairClass equality_operand_pairs(ValueKind left, ValueKind right) {
  return are_ordered_kinds(left, right) || are_same_object_kinds(left, right) ? OperandPairClass::computes
                                                                               : OperandPairClass::differing_types;
}

// >, >=, < and <=: the ordered pairs; objects never order.
constexpr OperandPairClass ordering_operand_pairs(ValueKind left, ValueKind right) {
  if (are_ordered_kinds(left, right)) {
    return OperandPairClass::computes;
  }
  return are_same_object_kinds(left, right) ? OperandPairClass::same_objects : OperandPairClass::differing_types;
}

// contains: a list of activities on the left, an activity on the right.
constexpr OperandPairClass contains_operand_pairs(ValueKind left, ValueKind right) {
  using namespace value_kinds;
  return left == activity_array && right == activity ? OperandPairClass::computes : OperandPairClass::differing_types;
}

// in: an activity on the left, a list of activities on the right.
constexpr OperandPairClass in_operand_pairs(ValueKind left, ValueKind right) {
  return contains_operand_pairs(right, left);
}

// The refusals the arithmetic operators share: two scalars that do not
// compute have no meaning for the operator, two objects of one kind are
// objects, and everything else (an object or the list beside anything else)
// is of differing types.
constexpr OperandPairClass arithmetic_refusal(ValueKind left, ValueKind right) {
  if (is_scalar_kind(left) && is_scalar_kind(right)) {
    return OperandPairClass::unsupported;
  }
  return are_same_object_kinds(left, right) ? OperandPairClass::same_objects : OperandPairClass::differing_types;
}

// The refusals of * and /: one type on both sides without a product or
// quotient has no meaning for the operator; other pairs are of differing
// types.
constexpr OperandPairClass multiplicative_refusal(ValueKind left, ValueKind right) {
  if (hold_same_type(left, right)) {
    return OperandPairClass::unsupported;
  }
  return are_same_object_kinds(left, right) ? OperandPairClass::same_objects : OperandPairClass::differing_types;
}

// An operator over an integer, number or span, plain or optional on either
// side (an empty optional gives the operator's null-operand text).
constexpr bool are_numeric_with_optionals(ValueKind left, ValueKind right, ValueKind plain) {
  return (left == plain || left == optional_of(plain)) && (right == plain || right == optional_of(plain));
}

// +: integer, number, string, span, currency and percent with themselves
// (plain only), and a date moved by an integer (days) or a span.
constexpr OperandPairClass addition_operand_pairs(ValueKind left, ValueKind right) {
  using namespace value_kinds;
  const bool computes = (left == right && (left == integer || left == number || left == string || left == span ||
                                           left == currency || left == percent)) ||
                        (left == date && (right == integer || right == span));
  return computes ? OperandPairClass::computes : arithmetic_refusal(left, right);
}

// -: integer, number and span with themselves, plain or optional; currency
// and percent with themselves; an integer (days) beside a span; a date moved
// back by an integer or a span.
constexpr OperandPairClass subtraction_operand_pairs(ValueKind left, ValueKind right) {
  using namespace value_kinds;
  const bool computes = are_numeric_with_optionals(left, right, integer) ||
                        are_numeric_with_optionals(left, right, number) ||
                        are_numeric_with_optionals(left, right, span) ||
                        (left == right && (left == currency || left == percent)) ||
                        (left == integer && right == span) || (left == span && right == integer) ||
                        (left == date && (right == integer || right == span));
  return computes ? OperandPairClass::computes : arithmetic_refusal(left, right);
}

// *: integer and number with themselves, plain or optional; a span times an
// integer or a span; percent times percent; currency times an integer or a
// number.
constexpr OperandPairClass multiplication_operand_pairs(ValueKind left, ValueKind right) {
  using namespace value_kinds;
  const bool computes = are_numeric_with_optionals(left, right, integer) ||
                        are_numeric_with_optionals(left, right, number) ||
                        (left == span && (right == integer || right == span)) ||
                        (left == percent && right == percent) ||
                        (left == currency && (right == integer || right == number));
  return computes ? OperandPairClass::computes : multiplicative_refusal(left, right);
}

// /: integer and number with themselves, plain or optional; a span by a
// span; currency by an integer or a number.
constexpr OperandPairClass division_operand_pairs(ValueKind left, ValueKind right) {
  using namespace value_kinds;
  const bool computes = are_numeric_with_optionals(left, right, integer) ||
                        are_numeric_with_optionals(left, right, number) || (left == span && right == span) ||
                        (left == currency && (right == integer || right == number));
  return computes ? OperandPairClass::computes : multiplicative_refusal(left, right);
}

} // namespace tvx
