#include "arithmetic.hpp"

#include "tvx/core/expression/operators/binary_operators.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <string>

namespace tvx {
namespace operators {
namespace {

// The 32-bit quotient truncated toward zero; none for a zero divisor or for
// the smallest count divided by -1.
template <class Make>
EvaluationResult divide_counts(std::int32_t dividend, std::int32_t divisor, Make make) {
  if (divisor == 0) {
    return error_text(division_by_zero_text);
  }
  if (divisor == -1 && dividend == std::numeric_limits<std::int32_t>::min()) {
    return error_text(integer_overflow_text);
  }
  return make(dividend / divisor);
}

} // namespace
} // namespace operators

EvaluationResult divide_spans(BaseSpan left, BaseSpan right) {
  if (left.unit != right.unit) {
    return error_result(fmt::format("Cannot divide durations with different base units ({} and {})",
                                    span_to_string(left), span_to_string(right)));
  }
  return operators::divide_counts(left.count, right.count, [unit = left.unit](std::int32_t count) {
    return operators::span_result(BaseSpan{count, unit});
  });
}

namespace operators {
namespace {

struct DivideOperator {
  static constexpr auto pair_class = division_operand_pairs;
  static constexpr RefusalTexts texts{"Cannot use '/' on differing types", "Cannot use '/' on TvxObject",
                                      "Internal error: '/' cannot be used with given types"};
  static constexpr NullOperandTexts null_operand_texts{"Cannot use '/' with null left operand",
                                                       "Cannot use '/' with null right operand",
                                                       "Cannot use '/' with null operands"};

  template <class L, class R>
  static EvaluationResult apply(const Scalar<L>& left, const Scalar<R>& right) {
    return compute_held<DivideOperator>(left, right);
  }

  static EvaluationResult compute(int left, int right) { return divide_counts(left, right, integer_result); }
  // Both zeros and a NaN divisor are a division by zero.
  static EvaluationResult compute(double left, double right) {
    if (!(std::fabs(right) > 0.0)) {
      return error_text(division_by_zero_text);
    }
    return number_result(left / right);
  }
  static EvaluationResult compute(BaseSpan left, BaseSpan right) { return divide_spans(left, right); }
  // Truncated toward zero to thousandths, as an amount times a factor is.
  static EvaluationResult compute(currency_t left, int right) {
    if (right == 0) {
      return error_text(division_by_zero_text);
    }
    if (right == -1 && left.value == std::numeric_limits<std::int64_t>::min()) {
      return error_text(integer_overflow_text);
    }
    return currency_result(currency_t{left.value / right});
  }
  // Truncated toward zero to thousandths, held at the ends of the range.
  static EvaluationResult compute(currency_t left, double right) {
    if (!(std::fabs(right) > 0.0)) {
      return error_text(division_by_zero_text);
    }
    return currency_result(left / right);
  }
};

} // namespace
} // namespace operators

EvaluationResult evaluate_divide(const Value& left, const Value& right) {
  return operators::evaluate_binary<operators::DivideOperator>(left, right);
}

} // namespace tvx
