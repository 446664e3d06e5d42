/*
 * Turns the value side of a criterion into plain activity data, or into nothing. A stored literal
 * is resolved against the context, while an expression is evaluated for the given activity and its
 * scalar result is converted by a visitor. Evaluation errors and results that are not scalars are
 * logged and yield nothing; an empty optional scalar yields nothing without a log.
 */
#include "tvx/core/filter/criteria_value.hpp"

#include "tvx/core/filter/criteria_literal.hpp"
#include "tvx/core/filter/filter_pass.hpp"
#include "tvx/core/utilities/log.hpp"

#include <type_traits>

namespace tvx {

namespace {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The field kind of an expression's plain value.
template <class T>
ActivityData field_data(const T& value) {
  // An int goes into the std::int32_t alternative by name. Another type has to be an alternative
  // of the variant itself, or this does not compile.
  if constexpr (std::is_same_v<T, int>) {
    return ActivityData(std::in_place_type<std::int32_t>, value);
  } else {
    return ActivityData(std::in_place_type<T>, value);
  }
}

struct ValueToData {
  template <class T>
  std::optional<ActivityData> operator()(const Scalar<T>& scalar) const {
    if constexpr (IsOptional<T>::value) {
      if (!scalar.value) {
        return std::nullopt;
      }
      return field_data(*scalar.value);
    } else {
      return field_data(scalar.value);
    }
  }

  // Catch-all for results that are not a Scalar; for a Scalar<T> the overload above is more
  // specialised and wins.
  template <class T>
  std::optional<ActivityData> operator()(const T&) const {
    TVX_LOG_WARN("Expression evaluates to type not supported by data variant");
    return std::nullopt;
  }
};

} // namespace

std::optional<ActivityData> criteria_value_of(const CriteriaValue& value, const Activity& activity,
                                              const DataContext& context) {
  if (const auto* literal = std::get_if<IndirectData>(&value)) {
    return resolve_criteria_literal(*literal, context);
  }
  const EvaluationResult result = evaluate_criteria_expression(std::get<ActivityExpression>(value), activity, context);
  if (const auto* error = std::get_if<EvaluationError>(&result)) {
    TVX_LOG_WARN("Error evaluating expression: {}", error->message);
    return std::nullopt;
  }
  return std::visit(ValueToData{}, std::get<Value>(result));
}

} // namespace tvx
