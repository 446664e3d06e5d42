#pragma once

// Steps of an evaluation shared by the evaluator of trees and that of trees
// bound to a pass.

#include "tvx/core/expression/ast_node.hpp"
#include "tvx/core/expression/evaluation_result.hpp"
#include "tvx/core/expression/operators/binary_operators.hpp"
#include "tvx/core/expression/operators/unary_operators.hpp"
#include "tvx/core/expression/symbol_scope.hpp"

#include <boost/date_time/gregorian/greg_day.hpp>
#include <boost/date_time/gregorian/greg_month.hpp>
#include <boost/date_time/gregorian/greg_year.hpp>

#include <exception>

namespace tvx {

// The evaluation's result, or the error text of the exception it threw.
template <class Evaluation>
EvaluationResult guarded_evaluation(Evaluation&& evaluation) noexcept {
  try {
    return evaluation();
  } catch (const boost::gregorian::bad_year&) {
    return error_result("Date out of range");
  } catch (const boost::gregorian::bad_month&) {
    return error_result("Date out of range");
  } catch (const boost::gregorian::bad_day_of_month&) {
    return error_result("Date out of range");
  } catch (const std::exception& exception) {
    return error_result(exception.what());
  } catch (...) {
    return error_result("Internal error: evaluation failed");
  }
}

// The result of a built-in as an evaluation result.
EvaluationResult from_intrinsic(IntrinsicResult result);

// The plain value of a kind 0 to 8 as its optional kind; others unchanged.
Value as_optional(Value value);

// The object a value refers to when it holds a reference of that kind;
// null otherwise.
template <class Object>
const Object* bound_object(const Value* value) {
  const auto* object = value ? std::get_if<TvxObject<Object>>(value) : nullptr;
  return object ? object->object : nullptr;
}

// The operator of each operator node tag.
inline EvaluationResult apply_operator(Or, const Value& l, const Value& r) { return evaluate_or(l, r); }
inline EvaluationResult apply_operator(And, const Value& l, const Value& r) { return evaluate_and(l, r); }
inline EvaluationResult apply_operator(Equals, const Value& l, const Value& r) { return evaluate_equals(l, r); }
inline EvaluationResult apply_operator(DoesNotEqual, const Value& l, const Value& r) { return evaluate_does_not_equal(l, r); }
inline EvaluationResult apply_operator(GreaterThan, const Value& l, const Value& r) { return evaluate_greater_than(l, r); }
inline EvaluationResult apply_operator(GreaterThanOrEqualTo, const Value& l, const Value& r) {
  return evaluate_greater_than_or_equal_to(l, r);
}
inline EvaluationResult apply_operator(LessThan, const Value& l, const Value& r) { return evaluate_less_than(l, r); }
inline EvaluationResult apply_operator(LessThanOrEqualTo, const Value& l, const Value& r) {
  return evaluate_less_than_or_equal_to(l, r);
}
inline EvaluationResult apply_operator(Contains, const Value& l, const Value& r) { return evaluate_contains(l, r); }
inline EvaluationResult apply_operator(In, const Value& l, const Value& r) { return evaluate_in(l, r); }
inline EvaluationResult apply_operator(Add, const Value& l, const Value& r) { return evaluate_add(l, r); }
inline EvaluationResult apply_operator(Subtract, const Value& l, const Value& r) { return evaluate_subtract(l, r); }
inline EvaluationResult apply_operator(Multiply, const Value& l, const Value& r) { return evaluate_multiply(l, r); }
inline EvaluationResult apply_operator(Divide, const Value& l, const Value& r) { return evaluate_divide(l, r); }
// The truth of each boolean operator node tag (what apply_operator gives,
// without building it).
inline BinaryTruth decide_operator(Or, const Value& l, const Value& r) { return decide_or(l, r); }
inline BinaryTruth decide_operator(And, const Value& l, const Value& r) { return decide_and(l, r); }
inline BinaryTruth decide_operator(Equals, const Value& l, const Value& r) { return decide_equals(l, r); }
inline BinaryTruth decide_operator(DoesNotEqual, const Value& l, const Value& r) { return decide_does_not_equal(l, r); }
inline BinaryTruth decide_operator(GreaterThan, const Value& l, const Value& r) { return decide_greater_than(l, r); }
inline BinaryTruth decide_operator(GreaterThanOrEqualTo, const Value& l, const Value& r) {
  return decide_greater_than_or_equal_to(l, r);
}
inline BinaryTruth decide_operator(LessThan, const Value& l, const Value& r) { return decide_less_than(l, r); }
inline BinaryTruth decide_operator(LessThanOrEqualTo, const Value& l, const Value& r) {
  return decide_less_than_or_equal_to(l, r);
}

inline EvaluationResult apply_operator(Negate, const Value& operand) { return evaluate_negate(operand); }
inline EvaluationResult apply_operator(Positive, const Value& operand) { return evaluate_positive(operand); }

} // namespace tvx
