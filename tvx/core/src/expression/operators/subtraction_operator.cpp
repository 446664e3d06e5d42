/*
 * Subtracts the right value from the left. The dispatch passes scalar pairs to apply, and
 * compute_held leads to the compute overload for the held types. Spans and dates are delegated to
 * the shared span arithmetic, so unit conversion and range errors are settled there. An integer
 * beside a span or after a date is first turned into a span of days.
 */
#include "arithmetic.hpp"

#include "tvx/core/expression/operators/binary_operators.hpp"

#include <string>

namespace tvx {
namespace operators {
namespace {

struct SubtractOperator {
  static constexpr auto pair_class = subtraction_operand_pairs;
  static constexpr RefusalTexts texts{"Cannot use '-' on differing types", "Cannot use '-' on TvxObject",
                                      "Internal error: '-' cannot be used with given types"};
  static constexpr NullOperandTexts null_operand_texts{"Cannot use '-' with null left operand",
                                                       "Cannot use '-' with null right operand",
                                                       "Cannot use '-' with null operands"};

  template <class L, class R>
  static EvaluationResult apply(const Scalar<L>& left, const Scalar<R>& right) {
    return compute_held<SubtractOperator>(left, right);
  }

  static EvaluationResult compute(int left, int right) { return integer_result(wrapping_subtract(left, right)); }
  static EvaluationResult compute(double left, double right) { return number_result(left - right); }
  static EvaluationResult compute(BaseSpan left, BaseSpan right) { return subtract_spans(left, right); }
  // An integer beside a span counts days.
  static EvaluationResult compute(int left, BaseSpan right) {
    // Once both sides are spans the common-unit rule applies: 3 minus 1 week is 3 - 7 = -4 days,
    // while 3 minus 1 month is an error.
    return subtract_spans(BaseSpan{left, BaseUnit::Days}, right);
  }
  static EvaluationResult compute(BaseSpan left, int right) {
    // The result takes the smaller unit, so 1 week minus 3 is 4 days.
    return subtract_spans(left, BaseSpan{right, BaseUnit::Days});
  }
  static EvaluationResult compute(currency_t left, currency_t right) {
    std::int64_t difference = 0;
    // The builtin reports whether the exact difference fits 64 bits and stores a wrapped value if
    // not, so difference is meaningful only together with the flag.
    const bool overflowed = __builtin_sub_overflow(left.value, right.value, &difference);
    return checked_currency_result(overflowed, difference);
  }
  static EvaluationResult compute(percent_t left, percent_t right) {
    return percent_result(left - right);
  }
  // Dates appear only on the left; the integer moves the date back by that many days, and a
  // negative one moves it forward.
  static EvaluationResult compute(const DateTime& left, int right) {
    return subtract_span_from_date(left, BaseSpan{right, BaseUnit::Days});
  }
  static EvaluationResult compute(const DateTime& left, BaseSpan right) { return subtract_span_from_date(left, right); }
};

} // namespace
} // namespace operators

EvaluationResult evaluate_subtract(const Value& left, const Value& right) {
  return operators::evaluate_binary<operators::SubtractOperator>(left, right);
}

} // namespace tvx
