/*
 * Compiles layout expressions from text and checks both outcomes: a parse error at index 0 of the
 * result, or a compiled expression at index 2.
 */
#include "tvx/core/expression/layout_expression.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx {
namespace {

TEST(LayoutExpression, EmptyTextIsAParseError) {
  const LayoutExpressionResult result = compile_layout_expression("");
  ASSERT_EQ(result.index(), 0u);
  EXPECT_EQ(std::get<ExpressionParseError>(result).text, "Expression cannot be empty");
}

TEST(LayoutExpression, SyntaxErrorsAreParseErrors) {
  // The error column counts from the start of the full text, prelude included: 68 prelude
  // characters plus the 13 of "[Data Date] +" give 81. A prelude of another length moves the
  // column expected below.
  EXPECT_EQ(layout_expression_prelude().size(), 68u);
  const LayoutExpressionResult result = compile_layout_expression("[Data Date] +");
  ASSERT_EQ(result.index(), 0u);
  EXPECT_EQ(std::get<ExpressionParseError>(result).text, "Error in expression at 1:81");
}

TEST(LayoutExpression, KeepsTheSourceAndPrefixesThePrelude) {
  const LayoutExpressionResult result = compile_layout_expression("[Data Date] + 4w");
  ASSERT_EQ(result.index(), 2u);
  const LayoutExpression& expression = std::get<LayoutExpression>(result);
  EXPECT_EQ(expression.source(), "[Data Date] + 4w");
  EXPECT_EQ(expression.fullText(), std::string(layout_expression_prelude()) + "[Data Date] + 4w");
}

} // namespace
} // namespace tvx
