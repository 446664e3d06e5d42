#pragma once

#include "tvx/core/expression/activity_expression.hpp"

#include <string>
#include <string_view>
#include <variant>

namespace tvx {

class Layout;

// An expression compiled in the layout context (no activity): the date and
// duration readers fall back on it for text typed without an activity.
//
// The semantic pass and the evaluator are not in place yet: a text that
// parses compiles with an unknown result type and cannot be evaluated, so
// the readers that try an expression give no value.
class LayoutExpression {
public:
  const std::string& source() const { return source_; }
  const std::string& fullText() const { return fullText_; }

  // The value under the layout; the reason it failed otherwise.
  EvaluationResult evaluate(const Layout& layout) const;

  friend bool operator==(const LayoutExpression&, const LayoutExpression&) = default;

private:
  // The result type spelled out: its alias follows the class.
  friend std::variant<ExpressionParseError, ExpressionSemanticError, LayoutExpression>
  compile_layout_expression(std::string_view text);
  LayoutExpression(std::string source, std::string fullText)
      : source_(std::move(source)), fullText_(std::move(fullText)) {}

  std::string source_;
  std::string fullText_;
};

// 0 parse error, 1 semantic error, 2 the compiled expression.
using LayoutExpressionResult = std::variant<ExpressionParseError, ExpressionSemanticError, LayoutExpression>;

// The text put in front of a layout expression before it is parsed
// (68 characters).
std::string_view layout_expression_prelude();

// Compiles a text in the layout context: "Expression cannot be empty" for
// the empty text, the parser's message for a text it refuses. Never throws.
LayoutExpressionResult compile_layout_expression(std::string_view text);

// The type name of the expression's result; empty while the type is unknown.
std::string_view node_type_name(const LayoutExpression& expression);

} // namespace tvx
