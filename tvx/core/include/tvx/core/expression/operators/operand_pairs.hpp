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

} // namespace tvx
