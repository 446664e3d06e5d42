/*
 * Combines two booleans with || or &&, as a result or as a bare truth. Each operator keeps its
 * rule in decide, and apply only wraps that answer with truth_result, so the evaluate and decide
 * forms cannot disagree. The operands must be plain booleans, as decide takes Scalar<bool> on both
 * sides and has no branch for an empty optional.
 */
#include "binary_dispatch.hpp"

#include "tvx/core/expression/operators/binary_operators.hpp"

namespace tvx {
namespace operators {
namespace {

// Both operands are evaluated before the operator sees them; it only
// combines the two booleans.
struct OrOperator {
  static constexpr auto pair_class = logical_operand_pairs;
  static constexpr RefusalTexts texts{"Cannot use '||' on non-boolean types"};
  static BinaryTruth decide(const Scalar<bool>& left, const Scalar<bool>& right) {
    // The || binds tighter than the ?:, so the whole disjunction picks the outcome; undecided is
    // not a possible answer here.
    return left.value || right.value ? BinaryTruth::yes : BinaryTruth::no;
  }
  static EvaluationResult apply(const Scalar<bool>& left, const Scalar<bool>& right) {
    return truth_result<OrOperator>(decide(left, right));
  }
};

struct AndOperator {
  static constexpr auto pair_class = logical_operand_pairs;
  static constexpr RefusalTexts texts{"Cannot use '&&' on non-boolean types"};
  static BinaryTruth decide(const Scalar<bool>& left, const Scalar<bool>& right) {
    // One false operand is enough for no: true && false gives no, and only true && true gives yes.
    return left.value && right.value ? BinaryTruth::yes : BinaryTruth::no;
  }
  static EvaluationResult apply(const Scalar<bool>& left, const Scalar<bool>& right) {
    return truth_result<AndOperator>(decide(left, right));
  }
};

} // namespace
} // namespace operators

EvaluationResult evaluate_or(const Value& left, const Value& right) {
  return operators::evaluate_binary<operators::OrOperator>(left, right);
}

EvaluationResult evaluate_and(const Value& left, const Value& right) {
  return operators::evaluate_binary<operators::AndOperator>(left, right);
}

BinaryTruth decide_or(const Value& left, const Value& right) {
  return operators::decide_binary<operators::OrOperator>(left, right);
}

BinaryTruth decide_and(const Value& left, const Value& right) {
  return operators::decide_binary<operators::AndOperator>(left, right);
}

} // namespace tvx
