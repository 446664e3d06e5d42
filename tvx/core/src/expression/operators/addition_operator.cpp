/*
 * Implements binary '+' for the expression evaluator. evaluate_add looks up the operands' pair of
 * kinds in a table built at compile time, which leads either to AddOperator::apply or to a refusal
 * text. apply unwraps the two scalars, and overload resolution on their held types picks the
 * compute function.
 */
#include "arithmetic.hpp"

#include "tvx/core/expression/operators/binary_operators.hpp"

#include <string>

namespace tvx {
namespace operators {
namespace {

struct AddOperator {
  static constexpr auto pair_class = addition_operand_pairs;
  static constexpr RefusalTexts texts{"Cannot use '+' on differing types", "Cannot use '+' on TvxObject",
                                      "Internal error: '+' cannot be used with given types"};

  template <class L, class R>
  static EvaluationResult apply(const Scalar<L>& left, const Scalar<R>& right) {
    return compute(left.value, right.value);
  }

  // Wraps on overflow: 2147483647 + 1 gives -2147483648.
  static EvaluationResult compute(int left, int right) { return integer_result(wrapping_add(left, right)); }
  static EvaluationResult compute(double left, double right) { return number_result(left + right); }
  static EvaluationResult compute(const std::string& left, const std::string& right) {
    std::string joined;
    // Compared by subtraction because adding the two sizes first could itself overflow.
    if (right.size() > joined.max_size() - left.size()) {
      return error_result("String too long");
    }
    joined.reserve(left.size() + right.size());
    joined.append(left).append(right);
    return value_result(Value{Scalar<std::string>{std::move(joined)}});
  }
  static EvaluationResult compute(BaseSpan left, BaseSpan right) { return add_spans(left, right); }
  static EvaluationResult compute(currency_t left, currency_t right) {
    std::int64_t sum = 0;
    // The builtin stores the wrapped sum even when it overflows, so the flag has to travel with
    // it; checked_currency_result then returns an error instead of the amount.
    const bool overflowed = __builtin_add_overflow(left.value, right.value, &sum);
    return checked_currency_result(overflowed, sum);
  }
  static EvaluationResult compute(percent_t left, percent_t right) {
    return percent_result(left + right);
  }
  // A date moved by an integer counts days.
  static EvaluationResult compute(const DateTime& left, int right) {
    return add_span_to_date(left, BaseSpan{right, BaseUnit::Days});
  }
  static EvaluationResult compute(const DateTime& left, BaseSpan right) { return add_span_to_date(left, right); }
};

} // namespace
} // namespace operators

EvaluationResult evaluate_add(const Value& left, const Value& right) {
  return operators::evaluate_binary<operators::AddOperator>(left, right);
}

} // namespace tvx
