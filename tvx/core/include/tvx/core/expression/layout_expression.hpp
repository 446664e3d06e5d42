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
// The expression language is not in place yet: nothing compiles, so the
// readers that try an expression find none and give no value.
class LayoutExpression {
public:
  const std::string& source() const { return source_; }

  // The value under the layout; the reason it failed otherwise.
  ExpressionOutcome evaluate(const Layout& layout) const;

  friend bool operator==(const LayoutExpression&, const LayoutExpression&) = default;

private:
  explicit LayoutExpression(std::string source) : source_(std::move(source)) {}

  std::string source_;
};

// 0 parse error, 1 semantic error, 2 the compiled expression.
using LayoutExpressionResult = std::variant<ExpressionParseError, ExpressionSemanticError, LayoutExpression>;

// Compiles a text in the layout context. For now every text gives a parse
// error: "Expression cannot be empty" for the empty text, "Expressions
// cannot be parsed yet" for any other. Never throws.
LayoutExpressionResult compile_layout_expression(std::string_view text);

// The type name of the expression's result; empty while the type is unknown.
std::string_view node_type_name(const LayoutExpression& expression);

} // namespace tvx
