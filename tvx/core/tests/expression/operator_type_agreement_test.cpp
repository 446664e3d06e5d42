// The type check and the evaluator agree: for every binary operator and
// every ordered pair of operand types, the check accepts the pair exactly
// when the evaluator computes values of those kinds (after the nodes the
// check inserted), and the type it records is the kind of the value given.

#include "tvx/core/expression/operators/binary_operators.hpp"
#include "tvx/core/expression/operators/unary_operators.hpp"
#include "tvx/core/expression/semantic_analysis.hpp"
#include "tvx/core/expression/symbol_type_name.hpp"
#include "tvx/core/expression/value_type_names.hpp"

#include "expression/operators/operator_test_support.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <type_traits>

namespace tvx {
namespace {

using operator_test::sample_of_kind;

// One name per value kind ("v0" to "v25"), each of that kind's type.
const std::array<std::string, value_kind_count>& operand_names() {
  static const auto names = [] {
    std::array<std::string, value_kind_count> made;
    for (std::size_t kind = 0; kind < value_kind_count; ++kind) {
      made[kind] = fmt::format("v{}", kind);
    }
    return made;
  }();
  return names;
}

const Scope& operand_scope() {
  static const Scope scope = [] {
    Scope made;
    for (std::size_t kind = 0; kind < value_kind_count; ++kind) {
      insert_symbol(made, TypedSymbol{operand_names()[kind], value_kind_type_names[kind]});
    }
    return made;
  }();
  return scope;
}

std::unique_ptr<AstNode> operand(std::size_t kind) {
  return std::make_unique<AstNode>(Identifier{operand_names()[kind], operand_names()[kind]});
}

// An operand after the check: a sample of the name's kind (or the integer
// literal), through the null assertions and conversions inserted above it.
EvaluationResult operand_value(const AstNode& node) {
  if (const int* literal = std::get_if<int>(&node.variant())) {
    return value_result(Value{Scalar<int>{*literal}});
  }
  if (const auto* name = std::get_if<Identifier>(&node)) {
    return value_result(sample_of_kind(std::stoul(name->name.substr(1))));
  }
  const auto* cast = std::get_if<ImplicitCast>(&node);
  const auto* assertion = std::get_if<AssertNonNull>(&node);
  EvaluationResult inner = operand_value(cast ? *cast->operand : *assertion->operand);
  if (is_error(inner)) {
    return inner;
  }
  const Value& value = std::get<Value>(inner);
  return cast ? evaluate_implicit_cast(value, cast->type) : evaluate_assert_non_null(value);
}

std::string result_text(const EvaluationResult& result) {
  return is_error(result) ? "error" : std::string(value_type_name(std::get<Value>(result)));
}

// The sample of a kind as its plain kind (an optional asserted), so that a
// refused pair is also shown to be refused after assertions.
Value held_sample(std::size_t kind) {
  const Value sample = sample_of_kind(kind);
  const EvaluationResult held = evaluate_assert_non_null(sample);
  return is_error(held) ? sample : std::get<Value>(held);
}

template <class Tag>
void expect_agreement(EvaluationResult (*evaluate)(const Value&, const Value&), std::string_view symbol) {
  constexpr bool asserts_optional_operands = std::is_same_v<Tag, Add> || std::is_same_v<Tag, Subtract> ||
                                             std::is_same_v<Tag, Multiply> || std::is_same_v<Tag, Divide>;
  for (std::size_t left = 0; left < value_kind_count; ++left) {
    for (std::size_t right = 0; right < value_kind_count; ++right) {
      SCOPED_TRACE(fmt::format("{} {} {}", value_kind_type_names[left], symbol, value_kind_type_names[right]));
      AstNode node{BinaryOperator<Tag>{operand(left), operand(right)}};
      ScopeChain chain{&operand_scope()};
      const SemanticResult checked = analyse_expression(node, chain);
      if (const auto* type = std::get_if<std::string_view>(&checked)) {
        const auto& analysed = std::get<BinaryOperator<Tag>>(node);
        const EvaluationResult leftValue = operand_value(*analysed.left);
        const EvaluationResult rightValue = operand_value(*analysed.right);
        ASSERT_FALSE(is_error(leftValue) || is_error(rightValue));
        EXPECT_EQ(result_text(evaluate(std::get<Value>(leftValue), std::get<Value>(rightValue))), *type);
      } else {
        EXPECT_EQ(result_text(evaluate(sample_of_kind(left), sample_of_kind(right))), "error");
        if (asserts_optional_operands) {
          EXPECT_EQ(result_text(evaluate(held_sample(left), held_sample(right))), "error");
        }
      }
    }
  }
}

TEST(OperatorTypeAgreementTest, TheCheckAcceptsWhatTheEvaluatorComputes) {
  expect_agreement<Or>(evaluate_or, "||");
  expect_agreement<And>(evaluate_and, "&&");
  expect_agreement<Equals>(evaluate_equals, "=");
  expect_agreement<DoesNotEqual>(evaluate_does_not_equal, "!=");
  expect_agreement<GreaterThan>(evaluate_greater_than, ">");
  expect_agreement<GreaterThanOrEqualTo>(evaluate_greater_than_or_equal_to, ">=");
  expect_agreement<LessThan>(evaluate_less_than, "<");
  expect_agreement<LessThanOrEqualTo>(evaluate_less_than_or_equal_to, "<=");
  expect_agreement<Contains>(evaluate_contains, "contains");
  expect_agreement<In>(evaluate_in, "in");
  expect_agreement<Add>(evaluate_add, "+");
  expect_agreement<Subtract>(evaluate_subtract, "-");
  expect_agreement<Multiply>(evaluate_multiply, "*");
  expect_agreement<Divide>(evaluate_divide, "/");
}

template <class Tag>
void expect_unary_agreement(EvaluationResult (*evaluate)(const Value&), std::string_view symbol) {
  for (std::size_t kind = 0; kind < value_kind_count; ++kind) {
    SCOPED_TRACE(fmt::format("{}{}", symbol, value_kind_type_names[kind]));
    AstNode node{UnaryOperator<Tag>{operand(kind)}};
    ScopeChain chain{&operand_scope()};
    const SemanticResult checked = analyse_expression(node, chain);
    if (const auto* type = std::get_if<std::string_view>(&checked)) {
      EXPECT_EQ(result_text(evaluate(sample_of_kind(kind))), *type);
    }
  }
}

// Unary minus and plus accept only types the evaluator computes (it also
// takes some the check refuses: unary plus passes anything through).
TEST(OperatorTypeAgreementTest, UnaryOperatorsAcceptOnlyWhatTheEvaluatorComputes) {
  expect_unary_agreement<Negate>(evaluate_negate, "-");
  expect_unary_agreement<Positive>(evaluate_positive, "+");
}

// An integer beside a percent counts percent: a percent of 60 % is above 50.
TEST(OperatorTypeAgreementTest, AnIntegerBesideAPercentIsThatManyPercent) {
  AstNode node{BinaryOperator<GreaterThan>{operand(17), std::make_unique<AstNode>(50)}};
  ScopeChain chain{&operand_scope()};
  ASSERT_EQ(analyse_expression(node, chain), SemanticResult{"bool"});
  const auto& analysed = std::get<BinaryOperator<GreaterThan>>(node);
  const auto* cast = std::get_if<ImplicitCast>(analysed.right.get());
  ASSERT_NE(cast, nullptr);
  EXPECT_EQ(cast->type, "percent");
  const EvaluationResult fifty = operand_value(*analysed.right);
  EXPECT_EQ(fifty, value_result(Value{Scalar<percent_t>{percent_t{0.5}}}));
  const Value sixty = Scalar<std::optional<percent_t>>{percent_t{0.6}};
  EXPECT_EQ(evaluate_greater_than(sixty, std::get<Value>(fifty)), value_result(Value{Scalar<bool>{true}}));
}

} // namespace
} // namespace tvx
