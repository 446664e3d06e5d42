/*
 * Evaluates the operations that take one operand: negation, unary plus, implicit casts and the
 * non-null assertion. Negation and the assertion visit the variant and choose their branch at
 * compile time from the kind of the alternative, while the casts test for the two integer
 * alternatives directly. Unsuitable operands give error results, but a variant left valueless by
 * an exception throws bad_variant_access in all four.
 */
#include "arithmetic.hpp"

#include "tvx/core/expression/operators/operand_kinds.hpp"
#include "tvx/core/expression/operators/unary_operators.hpp"

#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace tvx {
namespace operators {
namespace {

// The types with a negation_of overload. Adding one here without its overload breaks the build; a
// type left out, such as percent_t, gets the internal error in evaluate_negate.
template <class T>
inline constexpr bool is_negatable_v = std::is_same_v<T, int> || std::is_same_v<T, double> ||
                                       std::is_same_v<T, BaseSpan> || std::is_same_v<T, currency_t>;

EvaluationResult negation_of(int value) {
  // The smallest int has no positive counterpart: 2147483648 is one above the maximum, and
  // negating it would be undefined behaviour.
  return value == std::numeric_limits<int>::min() ? error_text(integer_overflow_text) : integer_result(-value);
}
// Needs no range check, since negating a double only flips its sign; infinities stay infinite and
// a NaN stays a NaN.
EvaluationResult negation_of(double value) { return value_result(Value{Scalar<double>{-value}}); }
EvaluationResult negation_of(BaseSpan span) {
  return span.count == std::numeric_limits<std::int32_t>::min() ? error_text(integer_overflow_text)
                                                                : span_result(BaseSpan{-span.count, span.unit});
}
EvaluationResult negation_of(currency_t amount) {
  return amount.value == std::numeric_limits<std::int64_t>::min()
             ? error_text(integer_overflow_text)
             : value_result(Value{Scalar<currency_t>{currency_t{-amount.value}}});
}

} // namespace
} // namespace operators

EvaluationResult evaluate_negate(const Value& operand) {
  using namespace operators;
  return std::visit(
      [](const auto& value) -> EvaluationResult {
        constexpr ValueKind kind = value_kind_of<std::decay_t<decltype(value)>>();
        // Objects and arrays must be sorted out first, because held_value in the last branch
        // accepts only Scalar operands.
        if constexpr (is_object_kind(kind)) {
          return error_result("Cannot use unary '-' on TvxObject");
        } else if constexpr (kind == value_kinds::activity_array) {
          return error_result("Cannot use unary '-' on Array");
        } else {
          using Held = std::remove_cvref_t<decltype(*held_value(value))>;
          if constexpr (is_negatable_v<Held>) {
            const Held* held = held_value(value);
            // An optional that holds a value is negated like a plain one and the result is no
            // longer optional: an optional 2.5 gives a plain -2.5.
            return held == nullptr ? error_result("Cannot use unary '-' with null operand") : negation_of(*held);
          } else {
            return error_result("Internal error: unary '-' cannot be used with given type");
          }
        }
      },
      operand);
}

EvaluationResult evaluate_positive(const Value& operand) {
  // Returning a copy would not notice a valueless variant, so it is rejected here with the same
  // exception std::visit throws.
  if (operand.valueless_by_exception()) {
    throw std::bad_variant_access{};
  }
  return value_result(operand);
}

EvaluationResult evaluate_implicit_cast(const Value& operand, std::string_view target) {
  if (operand.valueless_by_exception()) {
    throw std::bad_variant_access{};
  }
  // An integer in a span context counts days; beside a percent it is that
  // many percent (the percent holds the fraction).
  if (const auto* integer = std::get_if<Scalar<int>>(&operand)) {
    // The target must match the operand's optionality: a plain integer casts to "span" or
    // "percent", an optional one to "span?" or "percent?". Other pairings reach the error at the
    // end.
    if (target == "span") {
      return value_result(Value{Scalar<BaseSpan>{BaseSpan{integer->value, BaseUnit::Days}}});
    }
    if (target == "percent") {
      // Dividing by 100.0 rather than 100 keeps the fraction: 25 becomes 0.25, where integer
      // division would give 0.
      return value_result(Value{Scalar<percent_t>{percent_t{integer->value / 100.0}}});
    }
  }
  if (const auto* integer = std::get_if<Scalar<std::optional<int>>>(&operand)) {
    if (target == "span?") {
      // An empty optional stays empty instead of becoming zero days, so later null handling still
      // sees it.
      return value_result(Value{Scalar<std::optional<BaseSpan>>{
          integer->value ? std::optional<BaseSpan>{BaseSpan{*integer->value, BaseUnit::Days}} : std::nullopt}});
    }
    if (target == "percent?") {
      return value_result(Value{Scalar<std::optional<percent_t>>{
          integer->value ? std::optional<percent_t>{percent_t{*integer->value / 100.0}} : std::nullopt}});
    }
  }
  return error_result("Internal error: Invalid implicit cast");
}

EvaluationResult evaluate_assert_non_null(const Value& operand) {
  return std::visit(
      [](const auto& value) -> EvaluationResult {
        using V = std::decay_t<decltype(value)>;
        // The test must be if constexpr, since value_type and the dereference below compile only
        // for an optional's value.
        if constexpr (is_optional_kind(value_kind_of<V>())) {
          using Plain = typename decltype(value.value)::value_type;
          if (!value.value) {
            return error_result("Value is empty");
          }
          // Rewraps the content as the plain scalar type, so an optional int of 5 leaves as an
          // ordinary int.
          return value_result(Value{Scalar<Plain>{*value.value}});
        } else {
          return error_result("Internal error: Cannot use AssertNonNull on non-optional type");
        }
      },
      operand);
}

} // namespace tvx
