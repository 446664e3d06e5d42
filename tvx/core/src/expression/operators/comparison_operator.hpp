#pragma once

#include "binary_dispatch.hpp"
#include "operand_ordering.hpp"

namespace tvx::operators {

// A comparison operator: the shared order of operands, the outcomes that
// make it true (Operator::holds) and the date-time rules it orders by
// (Operator::ordering). Spans without a common unit are differing types.
template <class Operator>
struct Comparison {
  template <class L, class R>
  static BinaryTruth decide(const L& left, const R& right) {
    const Ordering ordering = order_operands(left, right, Operator::ordering);
    if (ordering == Ordering::incomparable) {
      return BinaryTruth::undecided;
    }
    return Operator::holds(ordering) ? BinaryTruth::yes : BinaryTruth::no;
  }
  template <class L, class R>
  static EvaluationResult apply(const L& left, const R& right) {
    return truth_result<Operator>(decide(left, right));
  }
};

} // namespace tvx::operators
