/*
 * Answers < and <= for two values, as a result or as a bare truth, through the shared dispatch and
 * Comparison. The operators differ in more than the equal outcome: < orders date-times by instant
 * and <= by calendar day, so one cannot be rewritten in terms of the other.
 */
#include "comparison_operator.hpp"

#include "tvx/core/expression/operators/binary_operators.hpp"

namespace tvx {
namespace operators {
namespace {

struct LessThanOperator : Comparison<LessThanOperator> {
  static constexpr auto pair_class = ordering_operand_pairs;
  static constexpr RefusalTexts texts{"Cannot use '<' on differing types", "Cannot use '<' on TvxObject"};
  static constexpr OrderingRules ordering{DateTimeOrder::by_instant};
  // Unordered is not less, so a NaN beside a held number gives no. An empty optional orders below
  // a held value, so empty < 5 gives yes.
  static constexpr bool holds(Ordering ordering) { return ordering == Ordering::less; }
};

// Date-times by calendar day; an empty optional date-time beside a held one
// makes the result false.
struct LessThanOrEqualToOperator : Comparison<LessThanOrEqualToOperator> {
  static constexpr auto pair_class = ordering_operand_pairs;
  static constexpr RefusalTexts texts{"Cannot use '<=' on differing types", "Cannot use '<=' on TvxObject"};
  // With by_day, 17:00 <= 09:00 on the same day holds, since both keys are the same day number.
  static constexpr OrderingRules ordering{DateTimeOrder::by_day, true};
  static constexpr bool holds(Ordering ordering) { return ordering == Ordering::less || ordering == Ordering::equal; }
};

} // namespace
} // namespace operators

EvaluationResult evaluate_less_than(const Value& left, const Value& right) {
  return operators::evaluate_binary<operators::LessThanOperator>(left, right);
}

EvaluationResult evaluate_less_than_or_equal_to(const Value& left, const Value& right) {
  return operators::evaluate_binary<operators::LessThanOrEqualToOperator>(left, right);
}

BinaryTruth decide_less_than(const Value& left, const Value& right) {
  return operators::decide_binary<operators::LessThanOperator>(left, right);
}

BinaryTruth decide_less_than_or_equal_to(const Value& left, const Value& right) {
  return operators::decide_binary<operators::LessThanOrEqualToOperator>(left, right);
}

} // namespace tvx
