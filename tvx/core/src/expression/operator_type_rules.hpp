#pragma once

#include "tvx/core/expression/ast_node.hpp"

#include <string>
#include <string_view>

namespace tvx {

// How an operator's operand types are checked; the refusal text depends on
// it too.
enum class OperatorFamily {
  logical,    // both sides "bool"
  equality,   // equal base types that the evaluator can compare
  ordering,   // equal base scalar types
  contains,   // the activity list, then an activity
  in,         // an activity, then the activity list
  arithmetic, // the rows of the arithmetic table; optional operands asserted first
};

struct BinaryOperatorRule {
  std::string_view symbol;
  OperatorFamily family;
};

template <class Tag>
inline constexpr BinaryOperatorRule binary_operator_rule{};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<Or>{"||", OperatorFamily::logical};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<And>{"&&", OperatorFamily::logical};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<Equals>{"=", OperatorFamily::equality};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<DoesNotEqual>{"!=", OperatorFamily::equality};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<GreaterThan>{">", OperatorFamily::ordering};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<GreaterThanOrEqualTo>{">=", OperatorFamily::ordering};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<LessThan>{"<", OperatorFamily::ordering};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<LessThanOrEqualTo>{"<=", OperatorFamily::ordering};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<Contains>{"contains", OperatorFamily::contains};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<In>{"in", OperatorFamily::in};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<Add>{"+", OperatorFamily::arithmetic};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<Subtract>{"-", OperatorFamily::arithmetic};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<Multiply>{"*", OperatorFamily::arithmetic};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<Divide>{"/", OperatorFamily::arithmetic};

// The operator's result type for operands of these types, or the empty text
// when the operator does not accept them. Only pairs that the evaluator's
// operator tables compute are accepted, so that an expression never compiles
// only to fail at every evaluation.
std::string_view operator_result_type(const BinaryOperatorRule& rule, std::string_view left, std::string_view right);

// The message refusing the operator on operands of these types.
std::string operator_refusal(const BinaryOperatorRule& rule, std::string_view left, std::string_view right);

// Whether the evaluator can convert an integer to this target type.
bool is_supported_cast_target(std::string_view target);

// Unary minus and plus accept the same operand types, except a currency,
// which the evaluator does not negate.
struct UnaryOperatorRule {
  std::string_view symbol;
  bool accepts_currency;
};

template <class Tag>
inline constexpr UnaryOperatorRule unary_operator_rule{};
template <>
inline constexpr UnaryOperatorRule unary_operator_rule<Negate>{"-", false};
template <>
inline constexpr UnaryOperatorRule unary_operator_rule<Positive>{"+", true};

// The result type of the unary operator on the operand type (the operand's
// own type), or the empty text when it is refused.
std::string_view unary_result_type(const UnaryOperatorRule& rule, std::string_view operand);

// The message refusing the unary operator on the operand type.
std::string unary_refusal(const UnaryOperatorRule& rule, std::string_view operand);

} // namespace tvx
