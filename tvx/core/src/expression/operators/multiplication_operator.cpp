/*
 * Multiplies two values. The dispatch hands a pair of scalars to apply, compute_held works on the
 * held values, and the compute overload for their types does the arithmetic and picks the result
 * type. A span or an amount is expected on the left with its factor on the right. Whole-number
 * amount products are checked for overflow, while span by span goes through multiply_spans, which
 * is also usable outside this operator.
 */
#include "arithmetic.hpp"

#include "tvx/core/expression/operators/binary_operators.hpp"

#include <fmt/format.h>

#include <string>

namespace tvx {

// Span products need one unit: a duration times a duration of another unit
// has no sound meaning, so nothing is converted.
EvaluationResult multiply_spans(BaseSpan left, BaseSpan right) {
  // Even units with a fixed ratio are refused: 2 weeks times 3 days is an error, not 42 of
  // anything.
  if (left.unit != right.unit) {
    return error_result(fmt::format("Cannot multiply durations with different base units ({} and {})",
                                    span_to_string(left), span_to_string(right)));
  }
  // Only the counts are multiplied and the unit is kept, so 2 days times 3 days is 6 days.
  return operators::span_result(BaseSpan{operators::wrapping_multiply(left.count, right.count), left.unit});
}

namespace operators {
namespace {

struct MultiplyOperator {
  static constexpr auto pair_class = multiplication_operand_pairs;
  static constexpr RefusalTexts texts{"Cannot use '*' on differing types", "Cannot use '*' on TvxObject",
                                      "Internal error: '*' cannot be used with given types"};
  static constexpr NullOperandTexts null_operand_texts{"Cannot use '*' with null left operand",
                                                       "Cannot use '*' with null right operand",
                                                       "Cannot use '*' with null operands"};

  template <class L, class R>
  static EvaluationResult apply(const Scalar<L>& left, const Scalar<R>& right) {
    return compute_held<MultiplyOperator>(left, right);
  }

  static EvaluationResult compute(int left, int right) { return integer_result(wrapping_multiply(left, right)); }
  static EvaluationResult compute(double left, double right) { return number_result(left * right); }
  // The factor scales the count and leaves the unit alone: 3 weeks times 2 is 6 weeks, not 42
  // days.
  static EvaluationResult compute(BaseSpan left, int right) {
    return span_result(BaseSpan{wrapping_multiply(left.count, right), left.unit});
  }
  static EvaluationResult compute(BaseSpan left, BaseSpan right) { return multiply_spans(left, right); }
  static EvaluationResult compute(percent_t left, percent_t right) {
    return percent_result(left * right);
  }
  static EvaluationResult compute(currency_t left, int right) {
    std::int64_t product = 0;
    // The builtin returns true when the exact product does not fit 64 bits and then leaves a
    // wrapped value in product, so the flag must travel with it. An amount of 2.500 is held as
    // 2500; times 3 it gives 7500.
    const bool overflowed = __builtin_mul_overflow(left.value, std::int64_t{right}, &product);
    return checked_currency_result(overflowed, product);
  }
  // Truncated toward zero to thousandths, held at the ends of the range.
  static EvaluationResult compute(currency_t left, double right) {
    return currency_result(left * right);
  }
};

} // namespace
} // namespace operators

EvaluationResult evaluate_multiply(const Value& left, const Value& right) {
  return operators::evaluate_binary<operators::MultiplyOperator>(left, right);
}

} // namespace tvx
