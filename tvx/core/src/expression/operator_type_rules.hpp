#pragma once

#include "tvx/core/expression/ast_node.hpp"
#include "tvx/core/expression/operators/operand_pairs.hpp"

#include <string>
#include <string_view>

namespace tvx {

// Which operand kinds an operator accepts comes from the evaluator's
// operand pair tables, so that the type check accepts exactly what the
// evaluator computes. What the tables cannot say is kept here: the result
// type, whether optional operands are asserted first, and the messages.
enum class OperatorFamily {
  logical,    // || and &&: the result is "bool"; no conversion is tried
  comparison, // the result is "bool"
  arithmetic, // optional operands asserted first; the result type follows the operands
};

using OperandPairTable = OperandPairClass (*)(ValueKind left, ValueKind right);

struct BinaryOperatorRule {
  std::string_view symbol;
  OperatorFamily family;
  OperandPairTable operand_pairs;
};

template <class Tag>
inline constexpr BinaryOperatorRule binary_operator_rule{};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<Or>{"||", OperatorFamily::logical, logical_operand_pairs};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<And>{"&&", OperatorFamily::logical, logical_operand_pairs};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<Equals>{"=", OperatorFamily::comparison,
                                                                 equality_operand_pairs};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<DoesNotEqual>{"!=", OperatorFamily::comparison,
                                                                       equality_operand_pairs};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<GreaterThan>{">", OperatorFamily::comparison,
                                                                      ordering_operand_pairs};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<GreaterThanOrEqualTo>{">=", OperatorFamily::comparison,
                                                                               ordering_operand_pairs};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<LessThan>{"<", OperatorFamily::comparison,
                                                                   ordering_operand_pairs};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<LessThanOrEqualTo>{"<=", OperatorFamily::comparison,
                                                                            ordering_operand_pairs};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<Contains>{"contains", OperatorFamily::comparison,
                                                                   contains_operand_pairs};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<In>{"in", OperatorFamily::comparison, in_operand_pairs};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<Add>{"+", OperatorFamily::arithmetic,
                                                              addition_operand_pairs};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<Subtract>{"-", OperatorFamily::arithmetic,
                                                                   subtraction_operand_pairs};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<Multiply>{"*", OperatorFamily::arithmetic,
                                                                   multiplication_operand_pairs};
template <>
inline constexpr BinaryOperatorRule binary_operator_rule<Divide>{"/", OperatorFamily::arithmetic,
                                                                 division_operand_pairs};

// The operator's result type for operands of these types, or the empty text
// when its pair table refuses them (or a type holds no value kind).
std::string_view operator_result_type(const BinaryOperatorRule& rule, std::string_view left, std::string_view right);

// The message refusing the operator on operands of these types.
std::string operator_refusal(const BinaryOperatorRule& rule, std::string_view left, std::string_view right);

// The type an integer operand is converted to beside an operand of type
// `other`: a span or a percent of the integer's optionality ("span",
// "span?", "percent", "percent?", the conversions the evaluator makes), or
// the empty text when `integer` is no integer or `other` no such type.
std::string_view integer_cast_target(std::string_view integer, std::string_view other);

struct UnaryOperatorRule {
  std::string_view symbol;
};

template <class Tag>
inline constexpr UnaryOperatorRule unary_operator_rule{};
template <>
inline constexpr UnaryOperatorRule unary_operator_rule<Negate>{"-"};
template <>
inline constexpr UnaryOperatorRule unary_operator_rule<Positive>{"+"};

// The result type of unary minus or plus on the operand type (the operand's
// own type: an integer, number, span or currency), or the empty text when it
// is refused.
std::string_view unary_result_type(const UnaryOperatorRule& rule, std::string_view operand);

// The message refusing the unary operator on the operand type.
std::string unary_refusal(const UnaryOperatorRule& rule, std::string_view operand);

} // namespace tvx
