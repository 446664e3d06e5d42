/*
 * Checks how activity expression text is compiled into either an ExpressionParseError or an
 * ActivityExpression. The compiler parses a fixed prelude followed by the user's text, so error
 * columns include the prelude while source() returns the user's text unchanged.
 * activity_expression_if_valid turns the result into an optional that is empty for an error.
 */
#include "tvx/core/expression/activity_expression.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx {
namespace {

TEST(ActivityExpression, EmptyTextIsAParseError) {
  const ActivityExpressionResult result = compile_activity_expression("");
  // Alternative 0 is the parse error. The assertion ends the test here on another outcome, before
  // std::get would throw.
  ASSERT_EQ(result.index(), 0u);
  EXPECT_EQ(std::get<ExpressionParseError>(result).text, "Expression cannot be empty");
  EXPECT_FALSE(activity_expression_if_valid(result));
}

TEST(ActivityExpression, KeepsTheSourceAndPrefixesThePrelude) {
  for (const std::string text : {"[Data Date]", "[Data Date] + 4w", "[Previous Storepoint].[Data Date]", " [Id] "}) {
    const std::optional<ActivityExpression> expression = activity_expression_if_valid(compile_activity_expression(text));
    ASSERT_TRUE(expression) << text;
    EXPECT_EQ(expression->source(), text);
    EXPECT_EQ(expression->fullText(), std::string(activity_expression_prelude()) + text);
  }
  // Error columns are offset by this length, so a change to the prelude also moves the 1:97
  // expected below.
  EXPECT_EQ(activity_expression_prelude().size(), 91u);
}

TEST(ActivityExpression, SyntaxErrorsAreParseErrorsCountedFromThePrelude) {
  // The prelude is 91 characters on line 1, so the user's first column is 92.
  const ActivityExpressionResult trailing = compile_activity_expression("[Id] +");
  ASSERT_EQ(trailing.index(), 0u);
  // The text has 6 characters, so its final plus sign stands at column 91 + 6 = 97.
  EXPECT_EQ(std::get<ExpressionParseError>(trailing).text, "Error in expression at 1:97");
  // Blanks alone leave the prelude's last with-expression without a body.
  const ActivityExpressionResult blanks = compile_activity_expression("  ");
  ASSERT_EQ(blanks.index(), 0u);
  EXPECT_EQ(std::get<ExpressionParseError>(blanks).text, "Internal error: More than one AST root");
  EXPECT_FALSE(activity_expression_if_valid(compile_activity_expression("f(1")));
}

TEST(ActivityExpression, EqualWhenTheTextsAreEqual) {
  const auto a = activity_expression_if_valid(compile_activity_expression("[Early Start]"));
  const auto b = activity_expression_if_valid(compile_activity_expression("[Early Start]"));
  const auto c = activity_expression_if_valid(compile_activity_expression("[Early Start] "));
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(*a, *b);
  // The trailing blank alone makes the two unequal: the source text is compared, not its meaning.
  EXPECT_NE(*a, *c);
}

} // namespace
} // namespace tvx
