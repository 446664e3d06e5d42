/*
 * Answers = and != for two values, either as a result (evaluate_*) or as a bare truth (decide_*).
 * Both routes go through the binary dispatch and rest on Comparison::decide, which orders the
 * operands and lets the operator's holds judge the outcome. The two operators share one pair class
 * and one set of ordering rules, so they give opposite answers for the same ordered pair.
 */
#include "comparison_operator.hpp"

#include "tvx/core/expression/operators/binary_operators.hpp"

namespace tvx {
namespace operators {
namespace {

// Date-times are equal on the same calendar day; a NaN equals nothing, so
// != is true for it.
inline constexpr OrderingRules equality_ordering{DateTimeOrder::by_day};

struct EqualsOperator : Comparison<EqualsOperator> {
  static constexpr auto pair_class = equality_operand_pairs;
  static constexpr RefusalTexts texts{"Cannot use '=' on differing types"};
  static constexpr OrderingRules ordering = equality_ordering;
  static constexpr bool holds(Ordering ordering) { return ordering == Ordering::equal; }
};

struct DoesNotEqualOperator : Comparison<DoesNotEqualOperator> {
  static constexpr auto pair_class = equality_operand_pairs;
  static constexpr RefusalTexts texts{"Cannot use '!=' on differing types"};
  static constexpr OrderingRules ordering = equality_ordering;
  // Unordered counts as different: NaN != NaN gives yes, as do two distinct objects. Incomparable
  // is not judged here, because decide returns undecided first.
  static constexpr bool holds(Ordering ordering) { return ordering != Ordering::equal; }
};

} // namespace
} // namespace operators

EvaluationResult evaluate_equals(const Value& left, const Value& right) {
  return operators::evaluate_binary<operators::EqualsOperator>(left, right);
}

EvaluationResult evaluate_does_not_equal(const Value& left, const Value& right) {
  return operators::evaluate_binary<operators::DoesNotEqualOperator>(left, right);
}

BinaryTruth decide_equals(const Value& left, const Value& right) {
  return operators::decide_binary<operators::EqualsOperator>(left, right);
}

BinaryTruth decide_does_not_equal(const Value& left, const Value& right) {
  return operators::decide_binary<operators::DoesNotEqualOperator>(left, right);
}

} // namespace tvx
