#pragma once

#include "tvx/core/expression/compiled_expression.hpp"
#include "tvx/core/expression/evaluation_result.hpp"

#include <optional>
#include <string_view>
#include <variant>

namespace tvx {

class Layout;

// An expression compiled in the layout context (no activity): sightline
// dates and labels, and the date and duration readers for text typed
// without an activity. Names the members of the project, the layout and its
// storepoint alone, and "Baseline Storepoint" and "Previous Storepoint" by
// name.
class LayoutExpression : public CompiledExpression {
public:
  // The value under the layout; the reason it failed otherwise. Never
  // throws.
  EvaluationResult evaluate(const Layout& layout) const;

  friend bool operator==(const LayoutExpression&, const LayoutExpression&) = default;
};

// 0 parse error, 1 semantic error, 2 the compiled expression.
using LayoutExpressionResult = CompileResult<LayoutExpression>;
extern template LayoutExpressionResult compile_as<LayoutExpression>(std::string_view, std::string_view, ScopeChain);

// The text put in front of a layout expression before it is parsed
// (68 characters).
std::string_view layout_expression_prelude();

// Compiles a text in the layout context: "Expression cannot be empty" for
// the empty text, the parser's message, the checks' message. Never throws.
LayoutExpressionResult compile_layout_expression(std::string_view text);

std::optional<LayoutExpression> layout_expression_if_valid(const LayoutExpressionResult& result);

} // namespace tvx
